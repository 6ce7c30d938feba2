<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>BranchRows</name>
    <message>
        <source>Ветвь</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Записей</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Слов</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>Знаков</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Переведено слов</source>
        <translation>Words translated</translation>
    </message>
</context>
<context>
    <name>ChangedTarget</name>
    <message>
        <source>Измененных записей нет</source>
        <translation>No changed records</translation>
    </message>
    <message>
        <source>Измененная запись %1 из %2</source>
        <translation>Changed record %1 of %2</translation>
    </message>
</context>
<context>
    <name>ChangesController</name>
    <message>
        <source>Следующая измененная запись</source>
        <translation>Next changed record</translation>
    </message>
    <message>
        <source>Предыдущая измененная запись</source>
        <translation>Previous changed record</translation>
    </message>
    <message>
        <source>Вернуть загруженный текст записи</source>
        <translation>Restore the record&apos;s loaded text</translation>
    </message>
    <message>
        <source>Отменить изменение в любой записи</source>
        <translation>Undo a change in any record</translation>
    </message>
    <message>
        <source>Повторить отмененное изменение</source>
        <translation>Redo the undone change</translation>
    </message>
    <message>
        <source>Запись не изменена</source>
        <translation>The record is unchanged</translation>
    </message>
    <message>
        <source>Возвращен загруженный текст записи</source>
        <translation>The record&apos;s loaded text is restored</translation>
    </message>
    <message>
        <source>Нечего отменять</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>Нечего повторять</source>
        <translation>Nothing to redo</translation>
    </message>
</context>
<context>
    <name>CheckNames</name>
    <message>
        <source>Переносы строк: одиночные CR и LF</source>
        <translation>Line breaks: lone CR and LF</translation>
    </message>
    <message>
        <source>Переносы строк</source>
        <translation>Line breaks</translation>
    </message>
    <message>
        <source>Символы, которых нет в эталоне или в загруженном файле</source>
        <translation>Characters found neither in the reference nor in the loaded file</translation>
    </message>
    <message>
        <source>Новые символы</source>
        <translation>New characters</translation>
    </message>
    <message>
        <source>Пустой текст при непустом в эталоне</source>
        <translation>Empty text where the reference has text</translation>
    </message>
    <message>
        <source>Пустой текст</source>
        <translation>Empty text</translation>
    </message>
    <message>
        <source>Число строк как в эталоне</source>
        <translation>Same number of lines as the reference</translation>
    </message>
    <message>
        <source>Строки</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Длина строк</source>
        <translation>Line length</translation>
    </message>
    <message>
        <source>Длина строки</source>
        <translation>Line length</translation>
    </message>
    <message>
        <source>Пробелы и переносы в начале и в конце</source>
        <translation>Spaces and line breaks at the start and the end</translation>
    </message>
    <message>
        <source>Пробелы по краям</source>
        <translation>Leading and trailing spaces</translation>
    </message>
    <message>
        <source>Два пробела подряд</source>
        <translation>Double spaces</translation>
    </message>
    <message>
        <source>Числа как в эталоне</source>
        <translation>Same numbers as the reference</translation>
    </message>
    <message>
        <source>Числа</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>Знак в конце как в эталоне</source>
        <translation>Same final punctuation as the reference</translation>
    </message>
    <message>
        <source>Знак в конце</source>
        <translation>Final punctuation</translation>
    </message>
    <message>
        <source>Коды как в эталоне: %d, {…}, &lt;…&gt;, […], \n</source>
        <translation>Same codes as the reference: %d, {…}, &lt;…&gt;, […], \n</translation>
    </message>
    <message>
        <source>Коды</source>
        <translation>Codes</translation>
    </message>
    <message>
        <source>Парные скобки и кавычки</source>
        <translation>Paired brackets and quotes</translation>
    </message>
    <message>
        <source>Скобки и кавычки</source>
        <translation>Brackets and quotes</translation>
    </message>
    <message>
        <source>Текст как в эталоне (эталон на языке оригинала)</source>
        <translation>Text same as the reference (the reference in the original language)</translation>
    </message>
    <message>
        <source>Как в эталоне</source>
        <translation>Same as reference</translation>
    </message>
    <message>
        <source>Один текст эталона переведен по-разному</source>
        <translation>One reference text translated in different ways</translation>
    </message>
    <message>
        <source>Перевод</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Термины переведены как в глоссарии</source>
        <translation>Terms translated as in the glossary</translation>
    </message>
    <message>
        <source>Глоссарий</source>
        <translation>Glossary</translation>
    </message>
    <message>
        <source>Одно слово дважды подряд</source>
        <translation>The same word twice in a row</translation>
    </message>
    <message>
        <source>Повтор слова</source>
        <translation>Repeated word</translation>
    </message>
    <message>
        <source>Первая буква в том же регистре, что в эталоне</source>
        <translation>First letter in the same case as the reference</translation>
    </message>
    <message>
        <source>Регистр первой буквы</source>
        <translation>First letter case</translation>
    </message>
    <message>
        <source>Латинские и русские буквы в одном слове</source>
        <translation>Latin and Cyrillic letters in one word</translation>
    </message>
    <message>
        <source>Смесь алфавитов</source>
        <translation>Mixed alphabets</translation>
    </message>
    <message>
        <source>Орфография перевода (словарь Hunspell и личный словарь)</source>
        <translation>Spelling of the translation (Hunspell dictionary and personal dictionary)</translation>
    </message>
    <message>
        <source>Орфография</source>
        <translation>Spelling</translation>
    </message>
    <message>
        <source>Символы, которых нет в файле символов шрифтов</source>
        <translation>Characters missing from the font characters file</translation>
    </message>
    <message>
        <source>Нет в шрифтах</source>
        <translation>Not in fonts</translation>
    </message>
</context>
<context>
    <name>CheckSettingsDialog</name>
    <message>
        <source>Проверка</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Строка длиннее самой длинной строки эталона не более чем на</source>
        <translation>A line may exceed the reference&apos;s longest line by at most</translation>
    </message>
    <message>
        <source> симв.</source>
        <translation> chars</translation>
    </message>
    <message>
        <source>или не более чем на</source>
        <translation>or by at most</translation>
    </message>
    <message>
        <source>Строка длиннее самой длинной строки эталона не более чем на, символов</source>
        <translation>A line may exceed the reference&apos;s longest line by at most, characters</translation>
    </message>
    <message>
        <source>без предела</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source>Строка не длиннее, символов</source>
        <translation>Maximum line length, characters</translation>
    </message>
    <message>
        <source>нет: проверка пропускается</source>
        <translation>none: the check is skipped</translation>
    </message>
    <message>
        <source>Файл символов шрифтов игры</source>
        <translation>Game font characters file</translation>
    </message>
    <message>
        <source>Выбрать файл символов</source>
        <translation>Choose the characters file</translation>
    </message>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Файл символов шрифтов</source>
        <translation>Font characters file</translation>
    </message>
</context>
<context>
    <name>CheckTexts</name>
    <message>
        <source>одиночный </source>
        <translation>lone </translation>
    </message>
    <message>
        <source>одиночные CR и LF</source>
        <translation>lone CR and LF</translation>
    </message>
    <message>
        <source> вместо CR LF</source>
        <translation> instead of CR LF</translation>
    </message>
    <message>
        <source>в шрифтах игры может не быть символа </source>
        <translation>the game&apos;s fonts may lack the character </translation>
    </message>
    <message>
        <source>в шрифтах игры может не быть символов </source>
        <translation>the game&apos;s fonts may lack the characters </translation>
    </message>
    <message>
        <source>символа нет в файле символов шрифтов: </source>
        <translation>character not in the font characters file: </translation>
    </message>
    <message>
        <source>символов нет в файле символов шрифтов: </source>
        <translation>characters not in the font characters file: </translation>
    </message>
    <message>
        <source>строка %1 длиннее допустимого: %2, допустимо до %3</source>
        <translation>line %1 is too long: %2, at most %3 allowed</translation>
    </message>
    <message>
        <source>строка %1 длиннее эталонной: %2, в эталоне %3, допустимо до %4</source>
        <translation>line %1 is longer than the reference&apos;s: %2, the reference has %3, at most %4 allowed</translation>
    </message>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>в начале</source>
        <translation>at the start</translation>
    </message>
    <message>
        <source>в конце</source>
        <translation>at the end</translation>
    </message>
    <message>
        <source>, а в эталоне </source>
        <translation>, the reference has </translation>
    </message>
    <message>
        <source>нет </source>
        <translation>missing </translation>
    </message>
    <message>
        <source> из эталона</source>
        <translation> from the reference</translation>
    </message>
    <message>
        <source>, в эталоне его нет</source>
        <translation>, not in the reference</translation>
    </message>
    <message>
        <source>, в эталоне их нет</source>
        <translation>, not in the reference</translation>
    </message>
    <message>
        <source> вместо </source>
        <translation> instead of </translation>
    </message>
    <message>
        <source>нет перевода </source>
        <translation>missing translation </translation>
    </message>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source> для </source>
        <translation> for </translation>
    </message>
    <message>
        <source>нет знака </source>
        <translation>missing mark </translation>
    </message>
    <message>
        <source>лишний знак </source>
        <translation>extra mark </translation>
    </message>
    <message>
        <source>заглавная </source>
        <translation>capital </translation>
    </message>
    <message>
        <source>строчная </source>
        <translation>lowercase </translation>
    </message>
    <message>
        <source>латинская </source>
        <translation>Latin </translation>
    </message>
    <message>
        <source>кириллическая </source>
        <translation>Cyrillic </translation>
    </message>
    <message>
        <source> на %1-м месте в слове </source>
        <translation> at position %1 in the word </translation>
    </message>
    <message>
        <source>в эталоне текст есть</source>
        <translation>the reference has text</translation>
    </message>
    <message>
        <source>в строке %1</source>
        <translation>in line %1</translation>
    </message>
    <message>
        <source>числа</source>
        <translation>number</translation>
    </message>
    <message>
        <source>чисел</source>
        <translation>numbers</translation>
    </message>
    <message>
        <source>лишнее число</source>
        <translation>extra number</translation>
    </message>
    <message>
        <source>лишние числа</source>
        <translation>extra numbers</translation>
    </message>
    <message>
        <source>кода</source>
        <translation>code</translation>
    </message>
    <message>
        <source>кодов</source>
        <translation>codes</translation>
    </message>
    <message>
        <source>лишний код</source>
        <translation>extra code</translation>
    </message>
    <message>
        <source>лишние коды</source>
        <translation>extra codes</translation>
    </message>
    <message>
        <source> без пары: их нечетное число</source>
        <translation> unpaired: an odd number of them</translation>
    </message>
    <message>
        <source> без открывающей</source>
        <translation> without an opening one</translation>
    </message>
    <message>
        <source> без закрывающей </source>
        <translation> without a closing </translation>
    </message>
    <message>
        <source>текст не переведен</source>
        <translation>the text is not translated</translation>
    </message>
    <message>
        <source>в других записях тот же текст эталона переведен иначе (</source>
        <translation>other records translate the same reference text differently (</translation>
    </message>
    <message>
        <source> дважды подряд в строке %1</source>
        <translation> twice in a row in line %1</translation>
    </message>
    <message>
        <source>неизвестное слово: </source>
        <translation>unknown word: </translation>
    </message>
    <message>
        <source>неизвестные слова: </source>
        <translation>unknown words: </translation>
    </message>
</context>
<context>
    <name>ChecksController</name>
    <message>
        <source>Следующая запись с замечаниями проверки</source>
        <translation>Next record with check findings</translation>
    </message>
    <message>
        <source>Предыдущая запись с замечаниями проверки</source>
        <translation>Previous record with check findings</translation>
    </message>
    <message>
        <source>Настройка проверки</source>
        <translation>Check settings</translation>
    </message>
    <message>
        <source>Проверка: </source>
        <translation>Checks: </translation>
    </message>
    <message>
        <source>Проверка…</source>
        <translation>Checking…</translation>
    </message>
</context>
<context>
    <name>CommandGuard</name>
    <message>
        <source>Подождите: идет другая операция</source>
        <translation>Please wait: another operation is in progress</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Название команды</source>
        <translation>Command name</translation>
    </message>
</context>
<context>
    <name>CommandsController</name>
    <message>
        <source>Список клавиш</source>
        <translation>Key list</translation>
    </message>
    <message>
        <source>Найти команду</source>
        <translation>Find a command</translation>
    </message>
</context>
<context>
    <name>ConcordanceRows</name>
    <message>
        <source>этот файл: </source>
        <translation>this file: </translation>
    </message>
    <message>
        <source>Эталон</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Перевод</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Откуда</source>
        <translation>Source</translation>
    </message>
</context>
<context>
    <name>ConcordanceWindow</name>
    <message>
        <source>Только слова целиком</source>
        <translation>Whole words only</translation>
    </message>
    <message>
        <source>Поиск по памяти</source>
        <translation>Memory search</translation>
    </message>
    <message>
        <source>Слово или фраза</source>
        <translation>Word or phrase</translation>
    </message>
    <message>
        <source>Ищется по мере ввода и по Enter, без учёта регистра, в эталоне и переводах этого файла и в файлах памяти переводов</source>
        <translation>Searches as you type and on Enter, ignoring case, in this file&apos;s reference and translations and in the translation memory files</translation>
    </message>
    <message>
        <source>Найденное в памяти переводов</source>
        <translation>Found in translation memory</translation>
    </message>
    <message>
        <source>Enter или двойной щелчок: показать запись этого файла</source>
        <translation>Enter or double-click: show the record of this file</translation>
    </message>
    <message>
        <source>Найдено: %1</source>
        <translation>Found: %1</translation>
    </message>
    <message>
        <source>Ищется…</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>Ищется… </source>
        <translation>Searching… </translation>
    </message>
    <message>
        <source>Искать негде: нет ни эталона, ни файлов памяти переводов (Ctrl+Shift+M)</source>
        <translation>Nowhere to search: no reference and no translation memory files (Ctrl+Shift+M)</translation>
    </message>
    <message>
        <source>Это единица файла памяти переводов: в открытом файле записи у неё нет</source>
        <translation>This is a unit of a translation memory file: it has no record in the open file</translation>
    </message>
</context>
<context>
    <name>Count</name>
    <message numerus="yes">
        <source>%n знаков</source>
        <translation>
            <numerusform>%n character</numerusform>
            <numerusform>%n characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n строк</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n вариантов</source>
        <translation>
            <numerusform>%n variant</numerusform>
            <numerusform>%n variants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n записей</source>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n терминов</source>
        <translation>
            <numerusform>%n term</numerusform>
            <numerusform>%n terms</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n единиц</source>
        <translation>
            <numerusform>%n unit</numerusform>
            <numerusform>%n units</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n переведены</source>
        <translation>
            <numerusform>%n translated</numerusform>
            <numerusform>%n translated</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n записях</source>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n слов</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n вхождений</source>
        <translation>
            <numerusform>%n occurrence</numerusform>
            <numerusform>%n occurrences</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DifferenceTarget</name>
    <message>
        <source>Сначала загрузите эталон</source>
        <translation>Load a reference first</translation>
    </message>
    <message>
        <source>Сначала загрузите файл</source>
        <translation>Load a file first</translation>
    </message>
    <message>
        <source>Отличий от эталона нет</source>
        <translation>No differences from the reference</translation>
    </message>
    <message>
        <source>Записи нет в эталоне</source>
        <translation>The record is not in the reference</translation>
    </message>
    <message>
        <source>Собственный текст ветви отличается от эталона (в сборном тексте его нет)</source>
        <translation>The branch&apos;s own text differs from the reference (the combined text leaves it out)</translation>
    </message>
    <message>
        <source>Текст отличается от эталона</source>
        <translation>The text differs from the reference</translation>
    </message>
</context>
<context>
    <name>ErrorText</name>
    <message>
        <source>Нет такого файла или папки.</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <source>Нет прав доступа.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>На диске нет места.</source>
        <translation>No space left on the disk.</translation>
    </message>
    <message>
        <source>Файловая система доступна только для чтения.</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>Это папка, а не файл.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода.</source>
        <translation>Input/output error.</translation>
    </message>
    <message>
        <source>Системная ошибка: %1.</source>
        <translation>System error: %1.</translation>
    </message>
    <message>
        <source>Невозможно открыть файл &quot;%1&quot;. %2</source>
        <translation>Cannot open the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Невозможно создать файл &quot;%1&quot;. %2</source>
        <translation>Cannot create the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Ошибка чтения файла &quot;%1&quot;. %2</source>
        <translation>Error reading the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Ошибка записи в файл &quot;%1&quot;. %2</source>
        <translation>Error writing the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Невозможно заменить файл &quot;%1&quot;. %2</source>
        <translation>Cannot replace the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не сохранен: в имени записи %2 есть символ U+0000, а файл не может его хранить.</source>
        <translation>The file &quot;%1&quot; is not saved: the name of record %2 holds the character U+0000, which the file cannot store.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не сохранен: в тексте записи %2 есть символ U+0000, а файл не может его хранить.</source>
        <translation>The file &quot;%1&quot; is not saved: the text of record %2 holds the character U+0000, which the file cannot store.</translation>
    </message>
    <message>
        <source>Недостаточно памяти</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Непредвиденная ошибка: %1</source>
        <translation>Unexpected error: %1</translation>
    </message>
</context>
<context>
    <name>FileController</name>
    <message>
        <source>Изменения не защищены от сбоя</source>
        <translation>Changes are not protected against a crash</translation>
    </message>
    <message>
        <source>Выбрать файл</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>Выбрать и загрузить файл</source>
        <translation>Choose and load a file</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Сохранить в открытый файл</source>
        <translation>Save to the open file</translation>
    </message>
    <message>
        <source>Сохранить под именем</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Чтение</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Изменения не сохранены. Сохранить их перед закрытием?</source>
        <translation>The changes are not saved. Save them before closing?</translation>
    </message>
    <message>
        <source>Загрузка</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Файл загружен, но дерево не показано: вложенность записей больше %1 уровней.</source>
        <translation>The file is loaded, but the tree is not shown: records are nested deeper than %1 levels.</translation>
    </message>
    <message>
        <source>Все сделаные изменения будут потеряны. Вы уверены? </source>
        <translation>All changes made will be lost. Are you sure? </translation>
    </message>
    <message>
        <source>Идет чтение данных, подождите ...</source>
        <translation>Reading data, please wait...</translation>
    </message>
    <message>
        <source>Идет формирование дерева, подождите ...</source>
        <translation>Building the tree, please wait...</translation>
    </message>
    <message>
        <source>Восстановление</source>
        <translation>Recovery</translation>
    </message>
    <message>
        <source>Несохраненные изменения не восстановлены. </source>
        <translation>Unsaved changes are not recovered. </translation>
    </message>
    <message>
        <source>Сохранение</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Нечего сохранять: файл не загружен.</source>
        <translation>Nothing to save: no file is loaded.</translation>
    </message>
    <message>
        <source>Идет сохранение данных, подождите...</source>
        <translation>Saving data, please wait...</translation>
    </message>
    <message>
        <source>Сохранено: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>Сохранено</source>
        <translation>Saved</translation>
    </message>
</context>
<context>
    <name>FlaggedTarget</name>
    <message>
        <source>Сначала загрузите файл</source>
        <translation>Load a file first</translation>
    </message>
    <message>
        <source>Проверка: замечаний нет</source>
        <translation>Checks: no findings</translation>
    </message>
    <message>
        <source>Проверка: замечаний к записи нет</source>
        <translation>Checks: no findings for the record</translation>
    </message>
    <message>
        <source>Проверка ещё идёт: замечаний пока нет</source>
        <translation>Still checking: no problems found so far</translation>
    </message>
    <message>
        <source> (проверка файла ещё идёт)</source>
        <translation> (the file is still being checked)</translation>
    </message>
</context>
<context>
    <name>FontCharactersFile</name>
    <message>
        <source>Не удалось прочитать файл символов %1: %2</source>
        <translation>Could not read the characters file %1: %2</translation>
    </message>
    <message>
        <source>Файл символов %1 — не текст UTF-8</source>
        <translation>The characters file %1 is not UTF-8 text</translation>
    </message>
    <message>
        <source>В файле символов %1 нет ни одного символа</source>
        <translation>The characters file %1 holds no characters</translation>
    </message>
</context>
<context>
    <name>GlossaryBoxPart</name>
    <message>
        <source>Глоссарий</source>
        <translation>Glossary</translation>
    </message>
    <message>
        <source>Добавить…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Файлы глоссария</source>
        <translation>Glossary files</translation>
    </message>
    <message>
        <source>Глоссарии CSV и TBX (*.csv *.tbx)</source>
        <translation>CSV and TBX glossaries (*.csv *.tbx)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Добавить глоссарий</source>
        <translation>Add a glossary</translation>
    </message>
    <message>
        <source>Язык текстов эталона</source>
        <translation>Language of the reference texts</translation>
    </message>
    <message>
        <source>Язык переводов</source>
        <translation>Language of the translations</translation>
    </message>
    <message>
        <source>Файлы CSV и TBX, из которых берутся термины:</source>
        <translation>CSV and TBX files the terms come from:</translation>
    </message>
    <message>
        <source>по буквам текстов</source>
        <translation>by the texts&apos; letters</translation>
    </message>
    <message>
        <source>русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>английский</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>GlossaryLoader</name>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>GlossaryTerms</name>
    <message>
        <source>Подставить перевод термина %1 глоссария</source>
        <translation>Insert the translation of glossary term %1</translation>
    </message>
    <message>
        <source>Alt+1…9, двойной щелчок или Enter: подставить перевод термина в запись</source>
        <translation>Alt+1…9, double-click or Enter: insert the term&apos;s translation into the record</translation>
    </message>
    <message>
        <source>Не удалось прочитать глоссарий %1: %2</source>
        <translation>Could not read the glossary %1: %2</translation>
    </message>
    <message>
        <source>не прочитан: </source>
        <translation>not read: </translation>
    </message>
    <message>
        <source>читается</source>
        <translation>reading</translation>
    </message>
    <message>
        <source>Перевод термина не подставлен: текст этой записи не редактируется</source>
        <translation>The term&apos;s translation is not inserted: this record&apos;s text cannot be edited</translation>
    </message>
    <message>
        <source>Термина %1 нет</source>
        <translation>There is no term %1</translation>
    </message>
</context>
<context>
    <name>KeyListDialog</name>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
</context>
<context>
    <name>LoadMessages</name>
    <message>
        <source>Файл уже открыт в другом окне Lexorium</source>
        <translation>The file is already open in another Lexorium window</translation>
    </message>
    <message>
        <source>Найдены несохраненные изменения этого файла (записей: %1, последнее изменение: %2). Восстановить их?</source>
        <translation>Unsaved changes of this file were found (records: %1, last change: %2). Recover them?</translation>
    </message>
    <message>
        <source> Записей из журнала, которых в файле нет: %1; их не восстановить, журнал будет сохранен.</source>
        <translation> Records of the journal missing from the file: %1; they cannot be recovered, and the journal will be kept.</translation>
    </message>
    <message>
        <source>

Изменения в </source>
        <translation>

Changes in </translation>
    </message>
    <message>
        <source>
и ещё </source>
        <translation>
and another </translation>
    </message>
    <message>
        <source>Журнал не удалось переименовать, он оставлен на месте: %1. %2</source>
        <translation>The journal could not be renamed and was left in place: %1. %2</translation>
    </message>
    <message>
        <source>Журнал сохранен: %1</source>
        <translation>Journal kept: %1</translation>
    </message>
    <message>
        <source>Найдены несохраненные изменения этого файла, но файл с тех пор изменился, и они не применены. </source>
        <translation>Unsaved changes of this file were found, but the file has changed since, so they were not applied. </translation>
    </message>
    <message>
        <source>Журнал: %1
Применить его позже: lexorium-cli recover ФАЙЛ ЖУРНАЛ -o НОВЫЙ_ФАЙЛ</source>
        <translation>Journal: %1
To apply it later: lexorium-cli recover FILE JOURNAL -o NEW_FILE</translation>
    </message>
    <message>
        <source>Найден журнал несохраненных изменений этого файла, но он больше %1 ГиБ: такого журнала редактор не пишет, и применить его нельзя. </source>
        <translation>A journal of unsaved changes of this file was found, but it is larger than %1 GiB: the editor writes no such journal, and it cannot be applied. </translation>
    </message>
    <message>
        <source>Найден журнал несохраненных изменений этого файла, но он поврежден, и восстановить из него нечего. </source>
        <translation>A journal of unsaved changes of this file was found, but it is damaged and holds nothing to recover. </translation>
    </message>
    <message>
        <source>Найден журнал несохраненных изменений этого файла, но его не удалось прочитать. </source>
        <translation>A journal of unsaved changes of this file was found, but it could not be read. </translation>
    </message>
    <message>
        <source>Найдены несохраненные изменения этого файла, но ни одной из их записей (%1) в файле нет, и они не применены. </source>
        <translation>Unsaved changes of this file were found, but none of their records (%1) is in the file, so they were not applied. </translation>
    </message>
    <message>
        <source>Восстановлено записей: %1</source>
        <translation>Records recovered: %1</translation>
    </message>
    <message>
        <source>; записей, которых в файле нет: %1</source>
        <translation>; records missing from the file: %1</translation>
    </message>
    <message>
        <source>; конец журнала поврежден (%1 байт)</source>
        <translation>; the end of the journal is damaged (%1 bytes)</translation>
    </message>
    <message>
        <source>; копия журнала сохранена: %1</source>
        <translation>; a copy of the journal is kept: %1</translation>
    </message>
    <message>
        <source>; копию журнала сохранить не удалось, он оставлен на месте. </source>
        <translation>; the journal could not be copied and was left in place. </translation>
    </message>
    <message>
        <source>Несохраненные изменения не защищены от сбоя: </source>
        <translation>Unsaved changes are not protected against a crash: </translation>
    </message>
    <message>
        <source>папка журналов восстановления недоступна. </source>
        <translation>the recovery journal folder is unavailable. </translation>
    </message>
    <message>
        <source>блокировку файла нельзя взять. </source>
        <translation>the file cannot be locked. </translation>
    </message>
    <message>
        <source> Если этот файл не открыт в другом окне Lexorium, удалите «%1».</source>
        <translation> If this file is not open in another Lexorium window, delete &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>файл открыт в другом окне Lexorium.</source>
        <translation>the file is open in another Lexorium window.</translation>
    </message>
    <message>
        <source>журнал восстановления не записывается. </source>
        <translation>the recovery journal cannot be written. </translation>
    </message>
    <message>
        <source>Невозможно прочитать файл, проверьте правильность указания имени.</source>
        <translation>Cannot read the file; check that the name is correct.</translation>
    </message>
    <message>
        <source>Указаный файл запакован! Распакуйте его сначала.</source>
        <translation>The file is packed! Unpack it first.</translation>
    </message>
    <message>
        <source>Файл поврежден: данные обрываются на байте %1. Загружено то, что удалось прочитать.</source>
        <translation>The file is damaged: the data breaks off at byte %1. What could be read is loaded.</translation>
    </message>
    <message>
        <source>Загрузка завершена</source>
        <translation>Loading complete</translation>
    </message>
    <message>
        <source>За деревом записей в файле еще %1 байт; при сохранении они не будут записаны</source>
        <translation>The file holds %1 more bytes after the record tree; they will not be written when saving</translation>
    </message>
    <message>
        <source>Невозможно прочитать файл эталона «%1»: его нет или это не обычный файл.</source>
        <translation>Cannot read the reference file &quot;%1&quot;: it does not exist or is not a regular file.</translation>
    </message>
    <message>
        <source>Невозможно прочитать файл «%1»: его нет или это не обычный файл.</source>
        <translation>Cannot read the file &quot;%1&quot;: it does not exist or is not a regular file.</translation>
    </message>
</context>
<context>
    <name>MainControls</name>
    <message>
        <source>Список</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Не показывать сборный текст по ветвям</source>
        <translation>Don&apos;t show combined text for branches</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Записи файла</source>
        <translation>Records of the file</translation>
    </message>
    <message>
        <source>Выбрать файл DAT</source>
        <translation>Choose a DAT file</translation>
    </message>
    <message>
        <source>Текст записи</source>
        <translation>Text of the record</translation>
    </message>
    <message>
        <source>Сборный текст ветви</source>
        <translation>Combined text of the branch</translation>
    </message>
    <message>
        <source>Текст для поиска</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>Ход операции</source>
        <translation>Progress of the operation</translation>
    </message>
</context>
<context>
    <name>MatchTarget</name>
    <message>
        <source>Сначала выполните поиск</source>
        <translation>Run a search first</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Совпадение %1 из %2</source>
        <translation>Match %1 of %2</translation>
    </message>
</context>
<context>
    <name>MemoryBox</name>
    <message>
        <source>Добавить…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Память переводов</source>
        <translation>Translation memory</translation>
    </message>
    <message>
        <source>Файлы памяти переводов</source>
        <translation>Translation memory files</translation>
    </message>
    <message>
        <source>Память переводов TMX (*.tmx)</source>
        <translation>TMX translation memory (*.tmx)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Добавить память переводов</source>
        <translation>Add a translation memory</translation>
    </message>
    <message>
        <source>Предлагать похожие тексты от</source>
        <translation>Suggest similar texts from</translation>
    </message>
    <message>
        <source>Файлы TMX, из которых берутся подсказки:</source>
        <translation>TMX files the suggestions come from:</translation>
    </message>
</context>
<context>
    <name>MemoryController</name>
    <message>
        <source>Подставить подсказку %1 памяти переводов</source>
        <translation>Insert translation memory suggestion %1</translation>
    </message>
    <message>
        <source>Заполнить тем же переводом записи с тем же текстом эталона</source>
        <translation>Fill records with the same reference text with the same translation</translation>
    </message>
    <message>
        <source>Память переводов</source>
        <translation>Translation memory</translation>
    </message>
    <message>
        <source>Поиск по памяти</source>
        <translation>Memory search</translation>
    </message>
    <message>
        <source>Ctrl+1…5, двойной щелчок или Enter: подставить перевод в запись</source>
        <translation>Ctrl+1…5, double-click or Enter: insert the translation into the record</translation>
    </message>
    <message>
        <source>не прочитан: </source>
        <translation>not read: </translation>
    </message>
    <message>
        <source>читается</source>
        <translation>reading</translation>
    </message>
    <message>
        <source>Подсказка не подставлена: текст этой записи не редактируется</source>
        <translation>The suggestion is not inserted: this record&apos;s text cannot be edited</translation>
    </message>
    <message>
        <source>Подсказки %1 нет</source>
        <translation>There is no suggestion %1</translation>
    </message>
    <message>
        <source>Заполнять нечем: у выбранной записи нет перевода</source>
        <translation>Nothing to fill with: the selected record has no translation</translation>
    </message>
    <message>
        <source>Других записей с тем же текстом эталона без перевода нет</source>
        <translation>No other untranslated records have the same reference text</translation>
    </message>
</context>
<context>
    <name>MemoryFileReader</name>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>MemoryTexts</name>
    <message>
        <source> иначе</source>
        <translation> differently</translation>
    </message>
    <message>
        <source>Тот же текст эталона ещё в %1 без перевода: %2 заполнит %3</source>
        <translation>Also untranslated with the same reference text: %1; %2 fills %3</translation>
    </message>
    <message>
        <source>её</source>
        <translation>it</translation>
    </message>
    <message>
        <source>их</source>
        <translation>them</translation>
    </message>
    <message>
        <source>Тем же переводом заполнено: %1</source>
        <translation>Filled with the same translation: %1</translation>
    </message>
    <message>
        <source>, их перевод оставлен</source>
        <translation>, their translation kept</translation>
    </message>
    <message>
        <source>Не удалось прочитать память переводов %1: %2</source>
        <translation>Could not read the translation memory %1: %2</translation>
    </message>
</context>
<context>
    <name>ProgressBox</name>
    <message>
        <source>Ход перевода</source>
        <translation>Translation progress</translation>
    </message>
    <message>
        <source>Ветви</source>
        <translation>Branches</translation>
    </message>
</context>
<context>
    <name>ProgressController</name>
    <message>
        <source>Ход перевода</source>
        <translation>Translation progress</translation>
    </message>
    <message>
        <source>Файл не загружен</source>
        <translation>No file is loaded</translation>
    </message>
</context>
<context>
    <name>ProgressTexts</name>
    <message>
        <source>Переведено: %1 % слов, %2 % записей</source>
        <translation>Translated: %1 % of words, %2 % of records</translation>
    </message>
    <message>
        <source>К переводу: </source>
        <translation>To translate: </translation>
    </message>
    <message>
        <source>
Переведено: </source>
        <translation>
Translated: </translation>
    </message>
    <message>
        <source> (%1 % слов)</source>
        <translation> (%1 % of words)</translation>
    </message>
</context>
<context>
    <name>RecordNavigator</name>
    <message>
        <source> (достигнут конец, поиск продолжен с начала)</source>
        <translation> (reached the end, continued from the start)</translation>
    </message>
    <message>
        <source> (достигнуто начало, поиск продолжен с конца)</source>
        <translation> (reached the start, continued from the end)</translation>
    </message>
</context>
<context>
    <name>ReferenceController</name>
    <message>
        <source>Эталон</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Загрузить эталон</source>
        <translation>Load a reference</translation>
    </message>
    <message>
        <source>Убрать эталон</source>
        <translation>Close the reference</translation>
    </message>
    <message>
        <source>Следующее отличие от эталона</source>
        <translation>Next difference from the reference</translation>
    </message>
    <message>
        <source>Предыдущее отличие от эталона</source>
        <translation>Previous difference from the reference</translation>
    </message>
    <message>
        <source>Следующая непереведённая запись</source>
        <translation>Next untranslated record</translation>
    </message>
    <message>
        <source>Предыдущая непереведённая запись</source>
        <translation>Previous untranslated record</translation>
    </message>
    <message>
        <source>Идет чтение эталона, подождите ...</source>
        <translation>Reading the reference, please wait...</translation>
    </message>
    <message>
        <source>Эталон не загружен</source>
        <translation>No reference is loaded</translation>
    </message>
    <message>
        <source>Идет сборка текста эталона, подождите...</source>
        <translation>Combining the reference text, please wait...</translation>
    </message>
    <message>
        <source>Эталон: %1</source>
        <translation>Reference: %1</translation>
    </message>
    <message>
        <source>Не переведено %1 · отличаются от эталона %2 · нет в эталоне %3 · только в эталоне %4</source>
        <translation>Untranslated %1 · differ from the reference %2 · not in the reference %3 · only in the reference %4</translation>
    </message>
</context>
<context>
    <name>ReplaceController</name>
    <message>
        <source>Найти и заменить</source>
        <translation>Find and replace</translation>
    </message>
    <message>
        <source>Выберите ветвь в дереве</source>
        <translation>Select a branch in the tree</translation>
    </message>
    <message>
        <source>Файл не загружен</source>
        <translation>No file is loaded</translation>
    </message>
    <message>
        <source>Совпадений нет</source>
        <translation>No matches</translation>
    </message>
    <message>
        <source>Найдено: </source>
        <translation>Found: </translation>
    </message>
    <message>
        <source>Идет поиск данных, подождите ...</source>
        <translation>Searching, please wait...</translation>
    </message>
    <message>
        <source>Заменить %1?</source>
        <translation>Replace %1?</translation>
    </message>
    <message>
        <source>Заменено </source>
        <translation>Replaced </translation>
    </message>
</context>
<context>
    <name>ReplaceMessages</name>
    <message>
        <source>одиночный CR</source>
        <translation>a lone CR</translation>
    </message>
    <message>
        <source>одиночный LF</source>
        <translation>a lone LF</translation>
    </message>
    <message>
        <source>символ U+0000</source>
        <translation>the character U+0000</translation>
    </message>
    <message>
        <source>непарный суррогат U+%1</source>
        <translation>an unpaired surrogate U+%1</translation>
    </message>
    <message>
        <source>выражение требует слишком много перебора (больше %1 шагов)</source>
        <translation>the expression needs too much backtracking (more than %1 steps)</translation>
    </message>
    <message>
        <source>выражение требует слишком много работы (больше %1 с на одном тексте)</source>
        <translation>the expression needs too much work (more than %1 s on one text)</translation>
    </message>
    <message>
        <source>выражению нужно слишком много памяти (больше %1 МиБ)</source>
        <translation>the expression needs too much memory (more than %1 MiB)</translation>
    </message>
    <message>
        <source>ошибка PCRE2: %1</source>
        <translation>PCRE2 error: %1</translation>
    </message>
    <message>
        <source>Введите, что искать</source>
        <translation>Enter what to find</translation>
    </message>
    <message>
        <source>Ошибка в регулярном выражении в позиции %1: %2</source>
        <translation>Error in the regular expression at position %1: %2</translation>
    </message>
    <message>
        <source>Ошибка в замене в позиции %1: </source>
        <translation>Error in the replacement at position %1: </translation>
    </message>
    <message>
        <source>неизвестная последовательность \%1 (можно \0–\9, \n, \t, \\)</source>
        <translation>unknown sequence \%1 (allowed: \0–\9, \n, \t, \\)</translation>
    </message>
    <message>
        <source>обратная косая черта в конце</source>
        <translation>a backslash at the end</translation>
    </message>
    <message>
        <source>в выражении нет группы %1</source>
        <translation>the expression has no group %1</translation>
    </message>
    <message>
        <source>: файл не может его хранить (перенос строки — \n)</source>
        <translation>: the file cannot store it (a line break is \n)</translation>
    </message>
    <message>
        <source>Замена остановлена. Ничего не изменено.</source>
        <translation>Replacing stopped. Nothing was changed.</translation>
    </message>
    <message>
        <source>Замена не выполнена: на тексте записи %1 %2. Ничего не изменено.</source>
        <translation>Nothing replaced: on the text of record %1 %2. Nothing was changed.</translation>
    </message>
    <message>
        <source>Замена не выполнена: в тексте записи %1 остался бы %2, а файл его не хранит. Ничего не изменено.</source>
        <translation>Nothing replaced: the text of record %1 would keep %2, which the file cannot store. Nothing was changed.</translation>
    </message>
    <message>
        <source>Поиск остановлен</source>
        <translation>Search stopped</translation>
    </message>
    <message>
        <source>Поиск остановлен на записи %1: %2</source>
        <translation>Search stopped at record %1: %2</translation>
    </message>
    <message>
        <source>Замена не выполнена: в тексте остался бы %1, а файл его не хранит</source>
        <translation>Nothing replaced: the text would keep %1, which the file cannot store</translation>
    </message>
    <message>
        <source> в </source>
        <translation> in </translation>
    </message>
</context>
<context>
    <name>RowDescription</name>
    <message>
        <source>изменена</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>содержит измененные записи</source>
        <translation>holds changed records</translation>
    </message>
    <message>
        <source>найдена поиском</source>
        <translation>found by the search</translation>
    </message>
    <message>
        <source>отличается от эталона</source>
        <translation>differs from the reference</translation>
    </message>
    <message>
        <source>нет в эталоне</source>
        <translation>missing from the reference</translation>
    </message>
    <message>
        <source>замечания проверки: %1</source>
        <translation>check problems: %1</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Сохранение</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Папки «%1» нет. Выберите другую папку.</source>
        <translation>The folder &quot;%1&quot; does not exist. Choose another folder.</translation>
    </message>
</context>
<context>
    <name>SearchController</name>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Перейти к строке поиска</source>
        <translation>Go to the search field</translation>
    </message>
    <message>
        <source>Следующее совпадение</source>
        <translation>Next match</translation>
    </message>
    <message>
        <source>Предыдущее совпадение</source>
        <translation>Previous match</translation>
    </message>
    <message>
        <source>Перейти к записи по пути</source>
        <translation>Go to a record by its path</translation>
    </message>
    <message>
        <source>Идет поиск данных, подождите ...</source>
        <translation>Searching, please wait...</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Количество найденных элементов: </source>
        <translation>Items found: </translation>
    </message>
    <message>
        <source>Идет очистка результатов поиска, подождите ...</source>
        <translation>Clearing the search results, please wait...</translation>
    </message>
    <message>
        <source>Переход к записи</source>
        <translation>Go to record</translation>
    </message>
    <message>
        <source>Некуда переходить: файл не загружен.</source>
        <translation>Nowhere to go: no file is loaded.</translation>
    </message>
    <message>
        <source>Путь к записи:</source>
        <translation>Record path:</translation>
    </message>
    <message>
        <source>Нет записи с путем «%1».</source>
        <translation>There is no record with the path &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>SpellingMenu</name>
    <message>
        <source>Добавить в словарь</source>
        <translation>Add to dictionary</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Редактор текстовых ресурсов игры &quot;Орбитея&quot; (rus.dat).</source>
        <translation>Editor of the text resources of the game &quot;Orbiteya&quot; (rus.dat).</translation>
    </message>
    <message>
        <source>Файл, загружаемый при запуске.</source>
        <translation>The file to load at startup.</translation>
    </message>
    <message>
        <source>Эталон: файл, тексты которого показываются над редактируемыми.</source>
        <translation>Reference: a file whose texts are shown above the edited ones.</translation>
    </message>
    <message>
        <source>Язык окна: %1. Без этого ключа — язык рабочего стола (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), если окно на нем говорит, иначе русский.</source>
        <translation>The window&apos;s language: %1. Without this option, the desktop&apos;s language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) if the window speaks it, else Russian.</translation>
    </message>
    <message>
        <source>нет перевода на язык «%1», есть: %2</source>
        <translation>no translation into the language &quot;%1&quot;; available: %2</translation>
    </message>
    <message>
        <source>можно указать только один файл</source>
        <translation>only one file can be given</translation>
    </message>
</context>
<context>
    <name>StatusFields</name>
    <message>
        <source>Длина записи</source>
        <translation>Record length</translation>
    </message>
    <message>
        <source>Длина записи в символах; у измененной записи после косой черты — длина загруженного текста</source>
        <translation>The record&apos;s length in characters; for a changed record, the loaded text&apos;s length after the slash</translation>
    </message>
    <message>
        <source>Путь записи</source>
        <translation>Record path</translation>
    </message>
    <message>
        <source>Открытый файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Ctrl+S сохраняет в файл </source>
        <translation>Ctrl+S saves to the file </translation>
    </message>
    <message>
        <source>Строка состояния</source>
        <translation>Status line</translation>
    </message>
    <message>
        <source>%1, загруженного текста %2</source>
        <translation>%1, loaded text %2</translation>
    </message>
</context>
<context>
    <name>StoredCheckSettings</name>
    <message>
        <source>Настройка проверки «%1»: сохраненное значение «%2» вне пределов %3–%4, установлено %5</source>
        <translation>Check setting &quot;%1&quot;: the saved value &quot;%2&quot; is outside %3–%4; set to %5</translation>
    </message>
    <message>
        <source>рост строки против эталона, %</source>
        <translation>line growth over the reference, %</translation>
    </message>
    <message>
        <source>рост строки против эталона, символов</source>
        <translation>line growth over the reference, characters</translation>
    </message>
    <message>
        <source>предел длины строки</source>
        <translation>line length limit</translation>
    </message>
</context>
<context>
    <name>SuggestionsPane</name>
    <message>
        <source>Память переводов (Ctrl+1…5 подставляет)</source>
        <translation>Translation memory (Ctrl+1…5 inserts)</translation>
    </message>
    <message>
        <source>Нет совпадений</source>
        <translation>No matches</translation>
    </message>
    <message>
        <source>Подсказки памяти переводов</source>
        <translation>Translation memory suggestions</translation>
    </message>
    <message>
        <source>%1. %2 %: %3. Откуда: %4. Эталон: %5</source>
        <translation>%1. %2 %: %3. Source: %4. Reference: %5</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&amp;nbsp;&amp;nbsp;&lt;b&gt;%2&amp;nbsp;%&lt;/b&gt;&amp;nbsp;&amp;nbsp;&lt;span style=&quot;color:%3&quot;&gt;%4&lt;/span&gt;&lt;br&gt;%5&lt;br&gt;&lt;span style=&quot;color:%3&quot;&gt;Эталон:&lt;/span&gt; %6</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&amp;nbsp;&amp;nbsp;&lt;b&gt;%2&amp;nbsp;%&lt;/b&gt;&amp;nbsp;&amp;nbsp;&lt;span style=&quot;color:%3&quot;&gt;%4&lt;/span&gt;&lt;br&gt;%5&lt;br&gt;&lt;span style=&quot;color:%3&quot;&gt;Reference:&lt;/span&gt; %6</translation>
    </message>
</context>
<context>
    <name>TCombinedTextViewInput</name>
    <message>
        <source>Идет сборка текста, подождите...</source>
        <translation>Combining the text, please wait...</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Lexorium v1.1 для игры &quot;Орбитея&quot;</source>
        <translation>Lexorium v1.1 for the game &quot;Orbiteya&quot;</translation>
    </message>
</context>
<context>
    <name>TFrmReplace</name>
    <message>
        <source>С учетом регистра</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Слова целиком</source>
        <translation>Whole words</translation>
    </message>
    <message>
        <source>Регулярное выражение</source>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>Во всем файле</source>
        <translation>In the whole file</translation>
    </message>
    <message>
        <source>В выбранной ветви</source>
        <translation>In the selected branch</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Заменить все</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Найти и заменить</source>
        <translation>Find and replace</translation>
    </message>
    <message>
        <source>&amp;Найти:</source>
        <translation>Fi&amp;nd:</translation>
    </message>
    <message>
        <source>&amp;Заменить на:</source>
        <translation>Re&amp;place with:</translation>
    </message>
    <message>
        <source>Что искать; Enter: найти далее</source>
        <translation>What to find; Enter: find next</translation>
    </message>
    <message>
        <source>Чем заменить; Enter: заменить найденное и найти следующее.
С регулярным выражением: \0 совпадение, \1–\9 группы, \n перенос строки, \t табуляция, \\ обратная косая черта</source>
        <translation>What to replace with; Enter: replace the match and find the next.
With a regular expression: \0 the match, \1–\9 groups, \n line break, \t tab, \\ backslash</translation>
    </message>
    <message>
        <source>Найти далее (Enter в поле «Найти»)</source>
        <translation>Find next (Enter in the &quot;Find&quot; field)</translation>
    </message>
    <message>
        <source>Заменить найденное и найти следующее (Enter в поле «Заменить на»)</source>
        <translation>Replace the match and find the next (Enter in the &quot;Replace with&quot; field)</translation>
    </message>
    <message>
        <source>Заменить все совпадения (Ctrl+Alt+Enter)</source>
        <translation>Replace all matches (Ctrl+Alt+Enter)</translation>
    </message>
    <message>
        <source>Закрыть (Escape)</source>
        <translation>Close (Escape)</translation>
    </message>
    <message>
        <source>Регулярное выражение PCRE2: ^ и $ на каждой строке, . не берет перенос строки, \R берет перенос</source>
        <translation>PCRE2 regular expression: ^ and $ match at every line, . does not match a line break, \R does</translation>
    </message>
    <message>
        <source>Ветвь — запись, выбранная в дереве, когда был выбран этот пункт или нажато Ctrl+H, со всеми записями под ней</source>
        <translation>The branch is the record selected in the tree when this option was chosen or Ctrl+H pressed, with all the records below it</translation>
    </message>
    <message>
        <source>Совпадение не должно примыкать к букве, цифре или знаку _</source>
        <translation>A match must not touch a letter, a digit or _</translation>
    </message>
    <message>
        <source>Ветвь не выбрана</source>
        <translation>No branch selected</translation>
    </message>
    <message>
        <source>Ветвь: </source>
        <translation>Branch: </translation>
    </message>
</context>
<context>
    <name>TItemModel</name>
    <message>
        <source>Записи</source>
        <translation>Records</translation>
    </message>
</context>
<context>
    <name>TReferencePane</name>
    <message>
        <source>Эталон (только для чтения)</source>
        <translation>Reference (read-only)</translation>
    </message>
    <message>
        <source>Нет в эталоне</source>
        <translation>Not in the reference</translation>
    </message>
    <message>
        <source>Текст эталона</source>
        <translation>Text of the reference</translation>
    </message>
    <message>
        <source>Сборный текст ветви в эталоне</source>
        <translation>Combined text of the branch in the reference</translation>
    </message>
</context>
<context>
    <name>TermsPart</name>
    <message>
        <source>Термины (Alt+1…9 подставляет)</source>
        <translation>Terms (Alt+1…9 inserts)</translation>
    </message>
    <message>
        <source>Нет терминов</source>
        <translation>No terms</translation>
    </message>
    <message>
        <source>Термины глоссария</source>
        <translation>Glossary terms</translation>
    </message>
    <message>
        <source>Термин</source>
        <translation>Term</translation>
    </message>
    <message>
        <source>Перевод</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
</context>
<context>
    <name>TextPane</name>
    <message>
        <source>Символ U+0000 не вставлен: файл не может его хранить</source>
        <translation>The character U+0000 is not inserted: the file cannot store it</translation>
    </message>
    <message>
        <source>Слово «%1» не записано в личный словарь %2</source>
        <translation>The word &quot;%1&quot; was not written to the personal dictionary %2</translation>
    </message>
    <message>
        <source>Показать или скрыть пробелы и концы строк</source>
        <translation>Show or hide spaces and line ends</translation>
    </message>
    <message>
        <source>Перейти к тексту записи</source>
        <translation>Go to the record&apos;s text</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Идет сборка текста, подождите...</source>
        <translation>Combining the text, please wait...</translation>
    </message>
    <message>
        <source>Текст (только для чтения)</source>
        <translation>Text (read-only)</translation>
    </message>
</context>
<context>
    <name>UntranslatedTarget</name>
    <message>
        <source>Сначала загрузите эталон</source>
        <translation>Load a reference first</translation>
    </message>
    <message>
        <source>Сначала загрузите файл</source>
        <translation>Load a file first</translation>
    </message>
    <message>
        <source>Все записи файла переведены; только в эталоне: %1</source>
        <translation>All records of the file are translated; only in the reference: %1</translation>
    </message>
    <message>
        <source>Все записи переведены</source>
        <translation>All records are translated</translation>
    </message>
    <message>
        <source>Не переведено: текст пуст</source>
        <translation>Untranslated: the text is empty</translation>
    </message>
    <message>
        <source>Не переведено: текст как в эталоне</source>
        <translation>Untranslated: the text is the same as the reference</translation>
    </message>
    <message>
        <source> (собственный текст ветви, в сборном тексте его нет)</source>
        <translation> (the branch&apos;s own text, left out of the combined text)</translation>
    </message>
</context>
</TS>
