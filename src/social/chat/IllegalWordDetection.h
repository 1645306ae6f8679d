// The banned-word filter of this world: the sending client masks its chat lines with it, and the character-name rule
// refuses a name that holds a banned word. The server never filters chat text; what a client sends is what it says.
//
// A scan reads one table byte per UTF-16 unit to reject most start positions and most continuations, and spells a
// candidate (and looks it up in the set) only where the unit can end some word. Punctuation and signs of the skip
// list inside a word are passed over, so "傻，逼" is found as "傻逼", and the mask covers them too.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.h"

namespace qinglan {

class World;

class IllegalWordDetection {
public:
    static IllegalWordDetection& Of(World& world);

    // Adds the words; empty ones are passed over, and ASCII capitals are lowered.
    void Init(const std::vector<std::string>& badwords);

    // Every unit of every banned word, and of the skipped signs within it, becomes the first unit of `mask`.
    std::string Filter(std::string_view text, std::string_view mask);

    // Start position to length, both in UTF-16 units of the text. A text with ASCII capitals is lowered for the
    // scan, so "FUCK" is found as "fuck".
    std::map<int32_t, int32_t> DetectIllegalWords(std::string_view text);

    // Whether the text holds a banned word as it is written: capitals are not lowered.
    bool IllegalWordsExistJudgement(std::string_view text);

    static void OriginalToLower(std::u16string& text);
    static bool EnsuranceLower(std::u16string_view text);

    size_t wordCount() const { return _wordsSet.size(); }

private:
    // Every UTF-16 unit has an entry, U+FFFF too.
    static constexpr size_t unitCount = 0x10000;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };

    struct Tables {
        std::array<uint8_t, unitCount> fastCheck{};  // bit j: the unit stands at position j of a word (7: or later)
        std::array<uint8_t, unitCount> fastLength{};  // of a first unit: bit k-1 for a word of min(length, 8) = k
        std::array<uint8_t, unitCount> startCache{};  // of a first unit: the length of its longest word
        std::bitset<unitCount> endCache;  // the unit ends some word
        std::bitset<unitCount> skip;
    };

    // One scan for both questions: `firstOnly` answers at the first word found.
    std::map<int32_t, int32_t> Scan(std::u16string_view text, bool firstOnly);

    std::unordered_set<std::u16string, Hash, std::equal_to<>> _wordsSet;
    std::unique_ptr<Tables> _tables;  // made by the first Init
    std::u16string _candidate;  // the word being spelled, reused by every scan
};

// Fills the world's filter with the banned words of the content when its object starts.
class SensitiveWord : public Component {
public:
    std::string badwords;  // separated by "|"

    void Describe(Fields& f) override;
    void Start() override;
};

}  // namespace qinglan
