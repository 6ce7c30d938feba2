// Writes the sample rus.dat: texts written for this project, in the shapes real files take.
#include "model/format/TSafeSaveFile.h"
#include "model/format/DatFormat.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <cstdio>
#include <exception>
#include <initializer_list>

namespace {

// The next number for FAttr1, shared by the whole run. It only grows, so the numbers follow the
// order of the calls: MainMenu takes 100, and System, the last record to take one, gets 189.
// Adding or moving a numbered record shifts all the numbers after it.
int32_t gNextId = 100;

// blockKind describes the block of the new branch's own children, not the block the branch sits
// in. The branch takes a number without looking at the parent's kind; here each parent of a branch
// has kind 1. FCount stays unset until SetCounts.
TItem* Branch(TItem& parent, std::u16string name, uint8_t blockKind)
{
    TItem* branch = parent.AddChild();
    branch->FAttr1 = gNextId++;
    branch->FItemType = kBranchType;
    branch->FName = std::move(name);
    // Set before the branch is returned, because Leaf reads it from the parent to decide whether a
    // record gets a number.
    branch->FBlockKind = blockKind;
    return branch;
}

// A record in a block of full records, or a short one when the parent's block is not kind 1.
TItem* Leaf(TItem& parent, std::u16string name, std::u16string text, uint8_t type = 0)
{
    TItem* leaf = parent.AddChild();
    if (parent.FBlockKind == kFullRecordBlock)
        leaf->FAttr1 = gNextId++;
    leaf->FItemType = type;
    leaf->FName = std::move(name);
    leaf->FText = std::move(text);
    return leaf;
}

// Every block's count is the number of its records.
void SetCounts(TItem& root)
{
    // Runs once the tree is complete, as a record added later would not be counted. Only direct
    // children count: MainMenu gets 6, with Settings as one of them and not its six leaves. A
    // record without children gets 0. The second callback has nothing to do.
    WalkSubtree(
        root, [](TItem& item, TItem*) { item.FCount = static_cast<int32_t>(item.Children().size()); },
        [](TItem&, TItem*) {});
}

void AddMenu(TItem& root)
{
    TItem& menu = *Branch(root, u"MainMenu", 1);
    Leaf(menu, u"NewGame", u"Новая экспедиция");
    Leaf(menu, u"Continue", u"Продолжить полёт");
    Leaf(menu, u"LoadGame", u"Загрузить бортовой журнал");
    // A block of short records nested in a block of full ones. Settings itself takes 104, its
    // leaves take nothing, and Credits goes on with 105.
    TItem& settings = *Branch(menu, u"Settings", 0);
    Leaf(settings, u"Title", u"Настройки");
    Leaf(settings, u"Sound", u"Громкость звука");
    Leaf(settings, u"Music", u"Громкость музыки");
    Leaf(settings, u"Language", u"Язык интерфейса");
    Leaf(settings, u"Subtitles", u"Показывать субтитры");
    Leaf(settings, u"Back", u"Назад");
    Leaf(menu, u"Credits", u"Создатели");
    Leaf(menu, u"Quit", u"Покинуть орбиту");
}

void AddDialogs(TItem& root)
{
    TItem& dialogs = *Branch(root, u"Dialogs", 1);
    TItem& captain = *Branch(dialogs, u"Captain", 1);
    Leaf(captain, u"Greeting",
         u"Добро пожаловать на борт «Орбитеи», курсант.\r\nРеактор прогрет, курс проложен.");
    Leaf(captain, u"Briefing",
         u"Нам предстоит облететь семь планет пояса Таэль.\r\n"
         u"На каждой ждёт сигнал маяка.\r\nНе отставай.");
    Leaf(captain, u"Warning", u"Щиты на пределе! Все в отсеки!");
    Leaf(captain, u"Farewell", u"Удачи, пилот. Звёзды ждут.");
    TItem& engineer = *Branch(dialogs, u"Engineer", 1);
    Leaf(engineer, u"Greeting", u"Опять ты? Двигатель сам себя не починит.");
    Leaf(engineer, u"Repair", u"Дай мне три кристалла кварцита, и корабль полетит как новый.");
    Leaf(engineer, u"NoParts", u"Без деталей я бессильна. Поищи на складе у торговца.");
    // A lone \n here, where the other texts of several lines break with \r\n, so the sample holds
    // both kinds of line break.
    Leaf(engineer, u"Joke", u"Знаешь, почему астероиды не опаздывают?\nУ них всегда есть орбита.");
    TItem& trader = *Branch(dialogs, u"Trader", 1);
    Leaf(trader, u"Greeting", u"Лучшие товары по эту сторону туманности!");
    Leaf(trader, u"Buy", u"Что желаешь приобрести?");
    Leaf(trader, u"Sell", u"Покажи, что у тебя в трюме.");
    Leaf(trader, u"NoMoney", u"Кредитов маловато, приятель.");
    Leaf(trader, u"Bye", u"Заходи ещё!");
    TItem& robot = *Branch(dialogs, u"Robot", 1);
    Leaf(robot, u"Greeting", u"ПРИВЕТСТВУЮ, ОПЕРАТОР. СИСТЕМЫ В НОРМЕ.");
    Leaf(robot, u"Error", u"ОШИБКА 404: ЮМОР НЕ НАЙДЕН.");
    // An empty text in a full record, which still takes a number.
    Leaf(robot, u"Silent", u"");
}

// Each planet uses four numbers: for its branch, Name, Description and Beacon. Found and Signal
// lie in a block of kind 0 and take none. Seven planets and the Planets branch make 29, from 128
// to 156.
void AddPlanets(TItem& root)
{
    struct Planet {
        const char16_t* key;
        const char16_t* name;
        const char16_t* description;
    };
    const Planet planets[] = {
        {u"Tael", u"Таэль", u"Ледяной мир с подземными океанами.\r\nЗдесь зимуют кристаллические киты."},
        {u"Varra", u"Варра", u"Пустынная планета, покрытая красным песком."},
        {u"Ossin", u"Оссин", u"Газовый гигант с кольцами из железной пыли."},
        {u"Mira", u"Мира", u"Колыбель древней цивилизации; руины светятся по ночам."},
        {u"Kelt", u"Кельт", u"Вулканический мир.\r\nДнём жарко, ночью ещё жарче."},
        {u"Soren", u"Сорен", u"Планета-сад, где растения поют на рассвете."},
        {u"Dusk", u"Даск", u"Вечные сумерки и туманные болота."},
    };
    TItem& atlas = *Branch(root, u"Planets", 1);
    for (const Planet& planet : planets) {
        TItem& entry = *Branch(atlas, planet.key, 1);
        Leaf(entry, u"Name", planet.name);
        Leaf(entry, u"Description", planet.description);
        TItem& beacon = *Branch(entry, u"Beacon", 0);
        // The first piece is made a std::u16string because two plain character pointers cannot be
        // added. The name goes in as it stands: "Маяк планеты Таэль найден."
        Leaf(beacon, u"Found", std::u16string(u"Маяк планеты ") + planet.name + u" найден.");
        Leaf(beacon, u"Signal", u"Сигнал слабый, подойдите ближе.");
    }
}

void AddItems(TItem& root)
{
    // Kind 0 directly under the root: the branch takes 157 and its eight records take no numbers.
    TItem& items = *Branch(root, u"Items", 0);
    Leaf(items, u"Quartzite", u"Кристалл кварцита: питает щиты.");
    Leaf(items, u"FuelCell", u"Топливный элемент. Хватает на один прыжок.");
    Leaf(items, u"Medkit", u"Аптечка. Восстанавливает здоровье экипажа.");
    Leaf(items, u"StarMap", u"Звёздная карта сектора Таэль.");
    Leaf(items, u"Scanner", u"Сканер: показывает скрытые маяки.");
    // A short record of type 2: a branch that carries a text and no records.
    Leaf(items, u"Artifacts", u"Древние артефакты Миры. Назначение неизвестно.", kBranchType);
    // A text without a name, followed by a name without a text.
    Leaf(items, u"", u"Безымянный предмет, найденный в трюме.");
    Leaf(items, u"Junk", u"");
}

void AddMissions(TItem& root)
{
    TItem& missions = *Branch(root, u"Missions", 1);
    struct Mission {
        const char16_t* key;
        const char16_t* title;
        const char16_t* goal;
    };
    const Mission list[] = {
        {u"M01", u"Первый полёт", u"Выведите «Орбитею» на орбиту Таэль.\r\nНе задевайте астероиды."},
        {u"M02", u"Сигнал из тумана", u"Найдите источник сигнала на Даске."},
        {u"M03", u"Запчасти", u"Добудьте три кристалла кварцита для инженера."},
        {u"M04", u"Песчаная буря", u"Переждите бурю на Варре и спасите разведчиков."},
        {u"M05", u"Поющий сад", u"Запишите песню растений Сорена."},
        {u"M06", u"Кольца Оссина", u"Проведите корабль сквозь кольца без повреждений."},
    };
    // Five numbers for each mission, the branch and four leaves, so the six missions use 159 to
    // 188. Done and Failed repeat the same texts in every mission.
    for (const Mission& mission : list) {
        TItem& entry = *Branch(missions, mission.key, 1);
        Leaf(entry, u"Title", mission.title);
        Leaf(entry, u"Goal", mission.goal);
        Leaf(entry, u"Done", u"Задание выполнено!");
        Leaf(entry, u"Failed", u"Задание провалено. Попробуйте снова.");
    }
}

void AddSystem(TItem& root)
{
    // Kind 2 differs from kFullRecordBlock, so Leaf gives these records no numbers, just as with
    // kind 0.
    TItem& system = *Branch(root, u"System", 2);
    Leaf(system, u"Saving", u"Сохранение...");
    Leaf(system, u"Saved", u"Игра сохранена");
    Leaf(system, u"Loading", u"Загрузка...");
    Leaf(system, u"NoDisk", u"Недостаточно места на диске!");
    Leaf(system, u"Version", u"Version 1.0 (build 7)");
    Leaf(system, u"Copyright", u"Orbiteya team. All rights reserved.");
    Leaf(system, u"PressKey", u"Press any key / Нажмите любую клавишу");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: make_sample OUT.dat\n", stderr);
        return 1;
    }
    TItem root;
    root.FBlockKind = kFullRecordBlock;
    AddMenu(root);
    AddDialogs(root);
    AddPlanets(root);
    AddItems(root);
    AddMissions(root);
    AddSystem(root);
    // Must come after the last Add call and before SaveBlock, so that the tree is saved with its
    // final counts.
    SetCounts(root);
    try {
        TSafeSaveFile file(argv[1]);
        root.SaveBlock(file.Stream());
        // Reached only when SaveBlock has returned. An exception from opening, writing or
        // committing skips what is left, prints its message and ends the program with 1.
        file.Commit();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sample: %s\n", error.what());
        return 1;
    }
    return 0;
}
