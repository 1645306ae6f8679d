// Calls that cross the network. Each is a member that is called like a method, and names the method that runs on the
// other side; a host's calls to itself are queued like any other.
//
//     Command    from the owning client to the server; a handler that throws closes the sender's connection
//     Rpc        from the server to every observer, the owner included
//     TargetRpc  from the server to the owner alone
#pragma once

#include <array>
#include <cstring>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/replication/Replicated.h"
#include "platform/replication/transport/Transport.h"

namespace qinglan {

struct CallMessage;

enum class CallKind : uint8_t { Command, Rpc, TargetRpc };

class RemoteCall {
public:
    RemoteCall(const RemoteCall&) = delete;
    RemoteCall& operator=(const RemoteCall&) = delete;

    std::string_view name() const { return _name; }
    CallKind kind() const { return _kind; }
    virtual std::vector<const std::type_info*> argumentTypes() const = 0;

    // What a message needs to name this call.
    CallMessage address() const;

    static RemoteCall& At(const Replicated& component, int ordinal);

    // Decodes the arguments and runs the handler, unless the call has arrived on the wrong side.
    void Receive(Reader& arguments, bool onServer);

protected:
    RemoteCall(Replicated& owner, const char* name, CallKind kind, Channel channel)
        : _owner(owner), _name(name), _kind(kind), _channel(channel), _ordinal(owner._calls.Append(this, _next)) {}
    virtual ~RemoteCall() = default;

    Replicated& owner() const { return _owner; }
    void Send(const Writer& arguments) const;

private:
    friend class Replicated;

    virtual void Run(Reader& arguments) = 0;

    Replicated& _owner;
    RemoteCall* _next = nullptr;
    const char* _name;
    CallKind _kind;
    Channel _channel;
    uint8_t _ordinal;
};

template <CallKind Kind, class... Args>
class TypedRemoteCall final : public RemoteCall {
public:
    // The handler takes each argument by value or by const reference.
    template <class Owner, class... Parameters>
    TypedRemoteCall(std::type_identity_t<Owner>* owner, const char* name, void (Owner::*handler)(Parameters...),
                    Channel channel = Channel::Reliable)
        : RemoteCall(*owner, name, Kind, channel), _run(&RunHandler<Owner, Parameters...>) {
        static_assert((std::is_same_v<Args, std::remove_cvref_t<Parameters>> && ...));
        static_assert(sizeof handler == sizeof _handler);
        std::memcpy(_handler.data(), &handler, sizeof handler);
    }

    void operator()(const Args&... arguments) const {
        Writer writer;
        writer.Put(arguments...);
        Send(writer);
    }

    std::vector<const std::type_info*> argumentTypes() const override { return {&typeid(Args)...}; }

private:
    // The handler is kept as bytes, because a std::function would allocate for each call of each component.
    using HandlerBytes = std::array<std::byte, sizeof(void (Replicated::*)())>;

    template <class Owner, class... Parameters>
    static void RunHandler(Replicated& owner, const HandlerBytes& bytes, const Args&... arguments) {
        void (Owner::*handler)(Parameters...) = nullptr;
        std::memcpy(&handler, bytes.data(), sizeof handler);
        (static_cast<Owner&>(owner).*handler)(arguments...);
    }

    void Run(Reader& reader) override {
        const std::tuple<Args...> arguments{reader.Get<Args>()...};
        reader.ExpectEnd();
        std::apply([this](const Args&... values) { _run(owner(), _handler, values...); }, arguments);
    }

    void (*_run)(Replicated&, const HandlerBytes&, const Args&...);
    HandlerBytes _handler{};
};

template <class... Args>
using Command = TypedRemoteCall<CallKind::Command, Args...>;
template <class... Args>
using Rpc = TypedRemoteCall<CallKind::Rpc, Args...>;
template <class... Args>
using TargetRpc = TypedRemoteCall<CallKind::TargetRpc, Args...>;

}  // namespace qinglan
