/*
 * Builds pseudo-random resource trees and, for three kinds of file, writes one to disk on first
 * use and then hands back its path. The file functions get their tree through MakeSizedTree, whose
 * seed depends on the size alone, so the reference and the update start from the same records as
 * the plain file and differ only by the edits made while walking them. LargePair does the same in
 * memory, with two trees of one seed.
 */
#include "LargeFile.h"

#include "model/format/DatFormat.h"
#include "model/format/TSafeSaveFile.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

// The size must equal the number of words: a missing one would leave a null pointer, which Text
// would append as a string.
constexpr std::array<const char16_t*, 48> kWords = {
    u"корабль", u"звезда", u"планета", u"пилот", u"капитан", u"орбита", u"маяк", u"сигнал",
    u"экипаж", u"двигатель", u"щит", u"реактор", u"топливо", u"курс", u"туманность", u"астероид",
    u"станция", u"грузовой", u"отсек", u"торговец", u"кристалл", u"древний", u"руины", u"карта",
    u"путь", u"свет", u"тьма", u"ночь", u"утро", u"быстро", u"медленно", u"вперёд", u"назад",
    u"найти", u"вернуть", u"спасти", u"защитить", u"лететь", u"ждать", u"опасность", u"награда",
    u"задание", u"сектор", u"пояс", u"холодный", u"горячий", u"тихий", u"громкий"};

constexpr std::array<const char16_t*, 12> kKeys = {
    u"Title", u"Text", u"Hint", u"Greeting", u"Answer", u"Question",
    u"Description", u"Tooltip", u"Label", u"Reply", u"Warning", u"Note"};

// Draws come from one engine in sequence, so an added, dropped or reordered call to Pick changes
// what is generated after it for the same seed.
class Generator {
public:
    explicit Generator(uint32_t seed) : fRandom(seed) {}

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(fRandom); }

    std::u16string Text()
    {
        std::u16string text;
        const int words = Pick(3, 40);
        for (int i = 0; i < words; ++i) {
            if (i > 0)
                text += Pick(0, 14) == 0 ? u"\r\n" : u" ";
            // One text in ten thousand holds the rare word.
            text += Pick(0, 9999) == 0 && i == 0 ? u"квазар" : kWords[size_t(Pick(0, kWords.size() - 1))];
        }
        text += u'.';
        // Lower-case а to я lie 0x20 above their capitals: к, 0x43A, becomes К, 0x41A. text[0]
        // exists since at least three words were added.
        text[0] = char16_t(text[0] - (text[0] >= u'а' && text[0] <= u'я' ? 0x20 : 0));
        return text;
    }

    std::u16string Key(int index)
    {
        return std::u16string(kKeys[size_t(Pick(0, kKeys.size() - 1))]) + u"_"
            + Number(index);
    }

    // Puts each digit in front of the last: 305 grows as 5, 05, 305. Testing at the end lets 0
    // give one digit; value must not be negative.
    static std::u16string Number(int value)
    {
        std::u16string digits;
        do {
            digits.insert(digits.begin(), char16_t(u'0' + value % 10));
            value /= 10;
        } while (value > 0);
        return digits;
    }

private:
    std::mt19937 fRandom;
};

TItem* AddBranch(TItem& parent, std::u16string name, uint8_t blockKind, int32_t id)
{
    TItem* branch = parent.AddChild();
    branch->FAttr1 = id;
    branch->FItemType = kBranchType;
    branch->FName = std::move(name);
    branch->FBlockKind = blockKind;
    return branch;
}

} // namespace

std::unique_ptr<TItem> MakeLargeTree(int32_t records, uint32_t seed)
{
    Generator generator(seed);
    auto root = std::make_unique<TItem>();
    root->FBlockKind = kFullRecordBlock;
    const std::array<const char16_t*, 8> categories = {u"Dialogs", u"Quests", u"Items", u"Planets",
                                                       u"Ships", u"Crew", u"Tutorial", u"System"};
    int32_t made = 0;
    std::vector<TItem*> tops;
    for (const char16_t* name : categories) {
        tops.push_back(AddBranch(*root, name, kFullRecordBlock, ++made));
    }
    std::vector<TItem*> chapters(tops.size(), nullptr);
    int scene = 0;
    // The limit is tested here and before each leaf, not before each branch. A pass entered at
    // records - 1 can add a chapter, scene, variant and lines branch, ending at records + 3 with
    // no leaf.
    while (made < records) {
        const size_t top = size_t(generator.Pick(0, int(tops.size()) - 1));
        if (!chapters[top] || generator.Pick(0, 40) == 0) {
            ++made;
            chapters[top] = AddBranch(*tops[top], u"Chapter_" + Generator::Number(made), kFullRecordBlock, made);
        }
        TItem* parent = AddBranch(*chapters[top], u"Scene_" + Generator::Number(++scene), kFullRecordBlock, ++made);
        // Some scenes go one level deeper, some keep their lines in a short-record block.
        if (generator.Pick(0, 2) == 0)
            parent = AddBranch(*parent, u"Variant_" + Generator::Number(scene), kFullRecordBlock, ++made);
        if (generator.Pick(0, 3) == 0)
            parent = AddBranch(*parent, u"Lines", 0, ++made);
        const int leaves = generator.Pick(5, 20);
        for (int i = 0; i < leaves && made < records; ++i) {
            TItem* leaf = parent->AddChild();
            // Leaves of a short-record block get no id, but still count towards the total.
            if (parent->FBlockKind == kFullRecordBlock)
                leaf->FAttr1 = ++made;
            else
                ++made;
            leaf->FName = generator.Key(i);
            leaf->FText = generator.Text();
        }
    }
    WalkSubtree(
        *root, [](TItem& item, TItem*) { item.FCount = int32_t(item.Children().size()); },
        [](TItem&, TItem*) {});
    return root;
}

namespace {

// The same size must give the same tree on each call, or the reference and update would not match
// the plain file.
std::unique_ptr<TItem> MakeSizedTree(int32_t records)
{
    return MakeLargeTree(records, 20261215u + uint32_t(records));
}

void WriteTree(const TItem& root, const std::string& folder, const std::string& path)
{
    std::filesystem::create_directories(folder);
    TSafeSaveFile file(path);
    root.SaveBlock(file.Stream());
    file.Commit();
}

} // namespace

// A file already there is returned unread, so a change to the generator shows only after the old
// files are removed.
std::string LargeFilePath(const std::string& folder, int32_t records)
{
    const std::string path = folder + "/large-" + std::to_string(records) + ".dat";
    if (!std::filesystem::exists(path))
        WriteTree(*MakeSizedTree(records), folder, path);
    return path;
}

std::string LargeReferencePath(const std::string& folder, int32_t records)
{
    const std::string path = folder + "/large-reference-" + std::to_string(records) + ".dat";
    if (std::filesystem::exists(path))
        return path;
    const auto root = MakeSizedTree(records);
    int leaves = 0;
    WalkSubtree(
        *root,
        [&leaves](TItem& item, TItem*) {
            if (!item.Children().empty() || item.FText.empty())
                return;
            ++leaves;
            // Leaves 50, 100, 150 get a new text and 7, 207, 407 a new name, so no leaf gets both.
            if (leaves % 50 == 0)
                item.FText = std::u16string(item.FText) + u" (прежняя версия)";
            if (leaves % 200 == 7)
                item.FName = std::u16string(item.FName) + u"_old";
        },
        [](TItem&, TItem*) {});
    WriteTree(*root, folder, path);
    return path;
}

std::string LargeUpdatePath(const std::string& folder, int32_t records)
{
    const std::string path = folder + "/large-update-" + std::to_string(records) + ".dat";
    if (std::filesystem::exists(path))
        return path;
    const auto root = MakeSizedTree(records);
    std::vector<TItem*> extended;
    int leaves = 0;
    int branches = 0;
    WalkSubtree(
        *root,
        [&](TItem& item, TItem* parent) {
            if (!item.Children().empty()) {
                // The count comes first in the condition so that short-record branches are counted
                // too; a hundredth branch of that kind is passed over.
                if (++branches % 100 == 0 && HoldsFullRecords(item.FBlockKind))
                    extended.push_back(&item);
                return;
            }
            if (!parent || item.FText.empty())
                return;
            ++leaves;
            if (leaves % 40 == 0)
                item.FText = std::u16string(item.FText) + u" (новая версия)";
            if (leaves % 300 == 11)
                item.FName = std::u16string(item.FName) + u"_new";
        },
        [](TItem&, TItem*) {});
    // Leaves are added after the walk, so it neither meets them nor runs over child lists that are
    // changing.
    for (TItem* branch : extended) {
        TItem* leaf = branch->AddChild();
        // The new leaf is already counted here: with 10000 records, a branch of 12 children gives
        // it 10013.
        leaf->FAttr1 = records + int32_t(branch->Children().size());
        leaf->FName = u"Added";
        leaf->FText = u"Новая строка обновления.";
        branch->FCount = int32_t(branch->Children().size());
    }
    WriteTree(*root, folder, path);
    return path;
}

std::string DataFolder()
{
    if (const char* folder = std::getenv("LEXORIUM_BENCH_DATA"))
        return folder;
    return (std::filesystem::temp_directory_path() / "lexorium-bench").string();
}

LargePair::LargePair(int32_t records, uint32_t seed)
    : reference(MakeLargeTree(records, seed))
    , edited(MakeLargeTree(records, seed))
{
    int texts = 0;
    WalkSubtree(
        *edited,
        [&texts](TItem& item, TItem*) {
            if (!item.FText.empty() && ++texts % 2 == 0)
                item.FText = u"Перевод " + std::u16string(item.FText);
        },
        [](TItem&, TItem*) {});
    // Matched last, once the edited texts are final.
    match = std::make_unique<ReferenceMatch>(*edited, *reference);
}

// Defined here because the header only declares TItem and ReferenceMatch, and unique_ptr needs the
// complete types to delete them.
LargePair::~LargePair() = default;
