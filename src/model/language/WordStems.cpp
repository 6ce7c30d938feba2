#include "model/language/WordStems.h"

#include "model/language/SpellDictionary.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace {

// FNV-1a over the code units: words are short, and this is faster on them than the library's hash.
uint64_t HashOf(std::u16string_view text)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char16_t unit : text)
        hash = (hash ^ unit) * 0x100000001B3ull;
    return hash;
}

struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return size_t(HashOf(text)); }
};

// The words a thread met last, in front of the shared cache, so that a word met again costs no
// lock. Owners are numbered and never reused, so an entry of a WordStems gone never matches.
struct Recent {
    uint64_t owner = 0;
    std::u16string_view word;
    std::span<const uint32_t> keys;
};
constexpr size_t kRecentWords = 2048;
std::atomic<uint64_t> gOwners = 0;

template <class Value>
using TextMap = std::unordered_map<std::u16string, Value, ViewHash, std::equal_to<>>;

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

} // namespace

struct WordStems::Cache {
    const uint64_t owner = ++gOwners;
    std::unique_ptr<SpellDictionary> dictionary;
    // Hunspell serves one thread at a time.
    std::mutex stemming;
    std::shared_mutex lock;
    // By the word as it stands in a text, so that a word met again costs one look-up. Nodes never
    // move or go, so a key list handed out stays valid as long as the cache.
    TextMap<std::vector<uint32_t>> keysOfWord;
    // The numbers of folded forms and stems alike: a word's stem is another word's form.
    TextMap<uint32_t> numbers;

    uint32_t NumberOf(std::u16string folded)
    {
        return numbers.try_emplace(std::move(folded), uint32_t(numbers.size())).first->second;
    }

    QStringList StemsOf(std::u16string_view word, const std::u16string& folded)
    {
        if (!dictionary)
            return {};
        const std::lock_guard guard(stemming);
        QStringList stems = dictionary->Stems(ToQString(word));
        // A proper noun is known capitalised only; any other word Hunspell finds in lower case.
        if (stems.isEmpty() && folded != word)
            stems = dictionary->Stems(ToQString(folded));
        return stems;
    }
};

std::u16string FoldedWord(std::u16string_view word)
{
    std::u16string folded(word);
    for (char16_t& unit : folded) {
        if (QChar::isSurrogate(unit))
            continue;
        unit = char16_t(QChar::toLower(unit));
        // Russian texts write "е" for "ё" as often as not.
        if (unit == u'ё')
            unit = u'е';
    }
    return folded;
}

bool SameWord(std::span<const uint32_t> keys, std::span<const uint32_t> otherKeys)
{
    auto i = keys.begin();
    auto j = otherKeys.begin();
    while (i != keys.end() && j != otherKeys.end()) {
        if (*i == *j)
            return true;
        *i < *j ? ++i : ++j;
    }
    return false;
}

WordStems::WordStems(std::unique_ptr<SpellDictionary> dictionary)
    : fCache(std::make_unique<Cache>())
{
    fCache->dictionary = std::move(dictionary);
}

WordStems::~WordStems() = default;

bool WordStems::HasDictionary() const
{
    return fCache->dictionary != nullptr;
}

std::vector<uint32_t> WordStems::Keys(std::u16string_view word) const
{
    const std::span<const uint32_t> keys = KeysOf(word);
    return {keys.begin(), keys.end()};
}

std::span<const uint32_t> WordStems::KeysOf(std::u16string_view word) const
{
    Cache& cache = *fCache;
    thread_local std::array<Recent, kRecentWords> recent;
    Recent& place = recent[HashOf(word) % kRecentWords];
    if (place.owner == cache.owner && place.word == word)
        return place.keys;
    {
        const std::shared_lock reading(cache.lock);
        const auto known = cache.keysOfWord.find(word);
        if (known != cache.keysOfWord.end()) {
            place = {cache.owner, known->first, known->second};
            return known->second;
        }
    }
    std::u16string folded = FoldedWord(word);
    // Stemmed outside the lock, so that readers of known words never wait for Hunspell.
    const QStringList stems = cache.StemsOf(word, folded);
    const std::unique_lock writing(cache.lock);
    const auto known = cache.keysOfWord.find(word);
    if (known != cache.keysOfWord.end())
        return known->second;
    std::vector<uint32_t> keys{cache.NumberOf(std::move(folded))};
    for (const QString& stem : stems)
        keys.push_back(cache.NumberOf(FoldedWord(std::u16string_view(reinterpret_cast<const char16_t*>(stem.utf16()),
                                                                     size_t(stem.size())))));
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return cache.keysOfWord.emplace(std::u16string(word), std::move(keys)).first->second;
}
