/*
 * Turns the text of content nodes into plain values, and walks a record's fields to redirect the
 * links in them. The number and layer overloads parse first and store through one shared step, so
 * a text that does not parse is reported to the reader and the value keeps what it held before.
 * Vectors and colors first become a list of floats, and its length decides whether they are
 * accepted.
 */
#include "platform/scene/content/Values.h"

#include <charconv>
#include <cmath>

#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

template <class T>
void Accept(ContentReader& reader, const ContentNode& node, T& value, const std::optional<T>& parsed,
            std::string_view expectation) {
    if (parsed) {
        value = *parsed;
    } else {
        reader.Expected(node, expectation);
    }
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    // from_chars stops at the first character it cannot use, so "1.5x" parses as 1.5 and is
    // refused only because the end was not reached. "inf" and "nan" do parse, and the finite check
    // turns them away.
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = error == std::errc{} && end == text.data() + text.size();
    return whole && std::isfinite(value) ? std::optional{value} : std::nullopt;
}

// Empty unless every entry is a number.
std::vector<float> ParseNumbers(const ContentNode& node) {
    std::vector<float> numbers;
    for (const ContentNode& child : node.children) {
        const std::optional<float> number = ParseNumber<float>(child.text);
        // A map can hold numbers too, as in {x: 1, y: 2}, so the kind is checked as well as the
        // entries.
        if (!number || node.kind != ContentNode::Kind::List) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

// Takes a '#' and whole pairs of digits, hence the odd length. "#FF8000" gives 1, 128/255 (about
// 0.502) and 0; the caller judges the number of channels.
std::vector<float> ParseHexChannels(std::string_view text) {
    if (!text.starts_with('#') || text.size() % 2 == 0) return {};
    std::vector<float> channels;
    for (const char* pair = text.data() + 1; pair < text.data() + text.size(); pair += 2) {
        uint8_t channel = 0;
        // Both characters must be consumed: "8G" stops after one digit and empties the whole
        // result.
        if (std::from_chars(pair, pair + 2, channel, 16).ptr != pair + 2) return {};
        channels.push_back(static_cast<float>(channel) / 255);
    }
    return channels;
}

// Passes each described field to the relink function of its own kind. It keeps only a reference to
// the relinker, which must outlive it.
class FieldRelinker final : public Fields {
public:
    explicit FieldRelinker(const Relinker& relink) : _relink(relink) {}

private:
    void Visit(const FieldInfo& field) override { field.kind.relink(field.address, _relink); }

    const Relinker& _relink;
};

}  // namespace

void ReadValue(ContentReader& reader, const ContentNode& node, bool& value) {
    if (node.text != "true" && node.text != "false") return reader.Expected(node, "true or false");
    value = node.text == "true";
}

void ReadValue(ContentReader& reader, const ContentNode& node, int& value) {
    Accept(reader, node, value, ParseInt(node.text), "a whole number");
}

void ReadValue(ContentReader& reader, const ContentNode& node, int64_t& value) {
    Accept(reader, node, value, ParseLong(node.text), "a whole number");
}

void ReadValue(ContentReader& reader, const ContentNode& node, float& value) {
    Accept(reader, node, value, ParseNumber<float>(node.text), "a number");
}

void ReadValue(ContentReader& reader, const ContentNode& node, double& value) {
    Accept(reader, node, value, ParseNumber<double>(node.text), "a number");
}

void ReadValue(ContentReader& reader, const ContentNode& node, std::string& value) {
    // A list or a map is reported, yet the assignment below still runs, unlike in the other
    // overloads.
    if (node.kind != ContentNode::Kind::Text && node.kind != ContentNode::Kind::Empty) reader.Expected(node, "a text");
    value = node.text;
}

void ReadValue(ContentReader& reader, const ContentNode& node, Vec2& value) {
    const std::vector<float> numbers = ParseNumbers(node);
    if (numbers.size() != 2) return reader.Expected(node, "[x, y]");
    value = {numbers[0], numbers[1]};
}

void ReadValue(ContentReader& reader, const ContentNode& node, Color& value) {
    std::vector<float> channels =
        node.kind == ContentNode::Kind::Text ? ParseHexChannels(node.text) : ParseNumbers(node);
    // Three channels mean an opaque color, so alpha becomes 1; this holds for both spellings.
    if (channels.size() == 3) channels.push_back(1);
    if (channels.size() != 4) return reader.Expected(node, "[r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    value = {channels[0], channels[1], channels[2], channels[3]};
}

void ReadValue(ContentReader& reader, const ContentNode& node, Layer& value) {
    Accept(reader, node, value, reader.content().layers().Find(node.text), "the name of a layer");
}

void RelinkFields(const std::function<void(Fields&)>& describe, const Relinker& relink) {
    FieldRelinker relinker{relink};
    describe(relinker);
}

}  // namespace qinglan
