// The checks a text can fail: what breaks the game although the translation reads well. One
// table holds all a check is: the id that scripts and the JSON use, whether it needs a reference
// text to compare with, its name and title in the window's Russian, and lexorium-cli's English
// words for a finding. The window words its findings itself (ui/checks), with Russian plurals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class CheckId : uint8_t {
    LineBreak,
    NewCharacter,
    Empty,
    LineCount,
    LineLength,
    Whitespace,
    DoubleSpace,
    Numbers,
    EndPunctuation,
    Codes,
    Brackets,
    Unchanged,
    Inconsistent,
    Glossary,
    DoubledWord,
    StartCase,
    MixedScript,
    Spelling,
    Characters,
};

inline constexpr size_t kCheckCount = size_t(CheckId::Characters) + 1;
static_assert(kCheckCount <= 32, "a check set holds a bit for each check");

struct Finding;

struct CheckInfo {
    CheckId id;
    std::string_view name;
    // Skipped for a record without a reference text.
    bool needsReference;
    bool onByDefault;
    // The check's line in the settings box.
    std::u16string_view title;
    // The status line names each finding after this.
    std::u16string_view label;
    // What lexorium-cli check prints after the path and the name.
    std::u16string (*english)(const Finding&);
};

// Every check, in the order findings are listed.
std::span<const CheckInfo> AllChecks();
const CheckInfo& InfoOf(CheckId id);
std::optional<CheckId> CheckByName(std::string_view name);

// A set of checks, one bit each.
class CheckSet {
public:
    constexpr CheckSet() = default;
    static CheckSet Defaults();
    static CheckSet All();
    static constexpr CheckSet FromBits(uint32_t bits) { return CheckSet(bits); }

    bool Has(CheckId id) const { return (fBits & Bit(id)) != 0; }
    void Set(CheckId id, bool on) { fBits = on ? fBits | Bit(id) : fBits & ~Bit(id); }
    bool Empty() const { return fBits == 0; }
    uint32_t Bits() const { return fBits; }
    bool operator==(const CheckSet&) const = default;

private:
    constexpr explicit CheckSet(uint32_t bits) : fBits(bits) {}
    static constexpr uint32_t Bit(CheckId id) { return 1u << unsigned(id); }

    uint32_t fBits = 0;
};
