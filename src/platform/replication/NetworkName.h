// Gives the clients' copies of an object the name that it had on the server when they first received it.
#pragma once

#include <string>

#include "platform/replication/Replicated.h"

namespace qinglan {

class NetworkName : public Replicated {
public:
    void OnSerialize(Writer& writer, bool) override { writer.Put(object().name); }
    void OnDeserialize(Reader& reader, bool) override { object().name = reader.Get<std::string>(); }
};

}  // namespace qinglan
