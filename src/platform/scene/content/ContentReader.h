// Turns the nodes of a content file into typed values, links and bound listeners, and notes all that does not fit.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <typeinfo>

#include "platform/scene/Event.h"
#include "platform/scene/content/ContentNode.h"

namespace qinglan {

class Content;
class Fields;
struct FieldInfo;

class ContentReader {
public:
    // Links are read relative to `holder`; an asset has none.
    ContentReader(const Content& content, ContentProblems& problems, const Object* holder = nullptr)
        : _content(content), _problems(problems), _holder(holder) {}

    const Content& content() const { return _content; }

    void Fail(const ContentNode& node, std::string_view problem) { _problems.Add(node, problem); }

    // "'speed' is 'fast', expected a number".
    void Expected(const ContentNode& node, std::string_view expectation);

    // Fills what `describe` names from a map. Every other key is a problem, except those that the caller has handled.
    void ReadFields(const ContentNode& node, const std::function<void(Fields&)>& describe,
                    std::initializer_list<std::string_view> handledKeys = {});

    // "path" names an object; "path" or "path:Type" names the first fitting component on it.
    AnyRef ReadObjectLink(const ContentNode& node);
    AnyRef ReadComponentLink(const ContentNode& node, ComponentTest test, const std::type_info& type);

    // A list of "Type.Listener" or "path:Type.Listener".
    void ReadListeners(const ContentNode& node, AnyEvent& event, const std::type_info& signature);

private:
    class MapFields;

    const Object* FindObject(const ContentNode& node, std::string_view path);
    void ReadListener(const ContentNode& node, AnyEvent& event, const std::type_info& signature);
    void FillUnset(const ContentNode& map, const FieldInfo& field);

    const Content& _content;
    ContentProblems& _problems;
    const Object* _holder;
};

}  // namespace qinglan
