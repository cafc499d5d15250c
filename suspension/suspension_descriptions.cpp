/*
 * Builds the data of the three suspension windows, the kingpin assembly, the axle beam and the
 * axle housing, that SuspensionWindow turns into controls. Small factories make each PageItem
 * kind. Page builders stack those items into positioned columns. The three accessors then put the
 * pages together with the handlers of strength_handlers.h, the check groups, the data-file kinds
 * and the report builders. Each accessor builds its description once, in a function-local static,
 * and returns that one object on every call. resultKeys and fieldFormat read a finished
 * description: the first gives the record's result order, the second the number format of an edit
 * found by its name.
 */
#include "suspension/strength_handlers.h"
#include "suspension/suspension_description.h"
#include "suspension/suspension_reports.h"
#include "traction_common/page_controls.h"

namespace zvk {

// A Field item. `text` is the design text shown until something sets the edit, and `value`, when
// given, is a default formatted with `decimals`. Many callers pass `{}` for text together with a
// value, so the value alone fills the edit. Because the kind is Field, fieldFormat finds this item
// by its name.
PageItem numberField(const QString& name, const QString& caption, const QString& unit, int decimals, const QString& text,
               std::optional<double> value, const QString& hint)
{
    PageItem item;
    item.kind = PageItem::Kind::Field;
    item.name = name;
    item.caption = caption;
    item.unit = unit;
    item.decimals = decimals;
    item.text = text;
    item.value = value;
    item.hint = hint;
    return item;
}

// A result edit is an ordinary Field with design text "0" and no default; only the verdict label's
// name is added. So fieldFormat finds result edits the same way as inputs.
PageItem result(const QString& name, const QString& caption, const QString& unit, int decimals, const QString& verdict)
{
    PageItem item = numberField(name, caption, unit, decimals);
    item.verdict = verdict;
    return item;
}

// The heading's text is kept in `caption`, not in `lines`, and the item has no name of its own.
// withCheck can still put a box in front of it.
PageItem heading(const QString& text)
{
    PageItem item;
    item.kind = PageItem::Kind::Heading;
    item.caption = text;
    return item;
}

// `caption` stays empty, which means the lines have no colour of their own; a caller that wants
// coloured lines sets `caption` afterwards, as bearingLoadPage does with "#ff0000".
PageItem textLines(const QStringList& lines)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.lines = lines;
    return item;
}

// The caption sits above the list; the list is left empty here and filled from the component
// choices.
PageItem combo(const QString& name, const QString& caption)
{
    PageItem item;
    item.kind = PageItem::Kind::Combo;
    item.name = name;
    item.caption = caption;
    return item;
}

// A width of 0 lets the memo take the column's width.
PageItem memo(const QString& name, const QStringList& lines, int height, int width)
{
    PageItem item;
    item.kind = PageItem::Kind::Memo;
    item.name = name;
    item.lines = lines;
    item.height = height;
    item.width = width;
    return item;
}

// The name is the key that a ButtonAction's `button` and a CheckGroup's `runs` or `wipes` refer
// to, so it must match them exactly.
PageItem button(const QString& name, const QString& caption)
{
    PageItem item;
    item.kind = PageItem::Kind::Button;
    item.name = name;
    item.caption = caption;
    return item;
}

// The size is split into `width` and `height`, and the title goes into `caption`. An empty
// `drawing` means the control's own name picks the picture, so only a sketch that shares a picture
// name with another one needs to pass it.
PageItem sketch(const QString& name, QSize size, std::vector<PageItem::SketchEdit> edits, const QString& title,
                const QString& drawing)
{
    PageItem item;
    item.kind = PageItem::Kind::Sketch;
    item.name = name;
    item.width = size.width();
    item.height = size.height();
    item.sketchEdits = std::move(edits);
    item.caption = title;
    item.drawing = drawing;
    return item;
}

// Only vertical space, in pixels; it has no name and shows nothing.
PageItem gap(int height)
{
    PageItem item;
    item.kind = PageItem::Kind::Gap;
    item.height = height;
    return item;
}

// Works on a copy: the item passed in is returned with the box set. The boxes used across the
// pages are the ones the check groups list.
PageItem withCheck(PageItem item, const QString& box, bool checkedAtStart)
{
    item.check = box;
    item.checkedAtStart = checkedAtStart;
    return item;
}

namespace {

// Captions shared by several pages: the calculate button's text, the stress unit and the hints
// under the redistribution and dynamic factors.
const QString kCalculate = QStringLiteral("Расчитать / Пересчитать");
const QString kMpa = QStringLiteral("МПа");
const QString kRedistributionHint = QStringLiteral("(1,4 - горизонталь дорога, 1,5...2 - другие случаи)");
const QString kDynamicHint = QStringLiteral("(2,5...2,7)");

// The default value 0.0 makes the edit start as a formatted zero, with 4 decimals unless given.
// Passing std::nullopt instead leaves the design text "0" as written.
PageItem::SketchEdit onSketch(const QString& name, QPoint at, std::optional<double> value = 0.0, int decimals = 4)
{
    PageItem::SketchEdit e;
    e.name = name;
    e.at = at;
    e.decimals = decimals;
    e.value = value;
    return e;
}
// The same edit, but with no formatted default.
PageItem::SketchEdit onSketchText(const QString& name, QPoint at)  // the design text "0"
{
    return onSketch(name, at, std::nullopt);
}

// A size whose letter on the drawing is not its name.
PageItem::SketchEdit drawnAs(PageItem::SketchEdit e, const QString& symbol)
{
    // Works on a copy. The drawing shows `symbol` while the edit keeps its own name for reads,
    // files and fieldFormat. For example, "aa" is drawn as "a".
    e.symbol = symbol;
    return e;
}

// A cut-out size of a section, beside the drawing under its letter.
PageItem::SketchEdit cutOut(const char* name, QPoint at, std::optional<double> value)
{
    // Both the label above the edit and the drawn letter are the name's first character: "b_1"
    // gives "b", "h_2" gives "h". The name is read as Latin-1, so only ASCII names are meant.
    PageItem::SketchEdit e = onSketch(QString::fromLatin1(name), at, value);
    e.label = e.symbol = QString::fromLatin1(name).left(1);
    return e;
}

// Every window uses the same memo name and lines; only the width changes, 434 on the knuckle page
// and 464 on the axle input page.
PageItem adhesionMemo(int width) { return memo(QStringLiteral("Memo2"), adhesionHintLines(), 170, width); }

// A fixed list of tyre sizes by vehicle, 100 pixels high. It is named the same wherever it is
// used.
PageItem tyreMemo(int width)
{
    // Short lines: the narrowest place the memo stands in is 200 pixels wide.
    return memo(QStringLiteral("Memo_shiny"),
                {QStringLiteral("А-12, Т-12: 275/70 R22.5"), QStringLiteral("А-18, Т-18: 295/80 R22.5"),
                 QStringLiteral("Автобус А-9: 245/70 R19.5"), QStringLiteral("Грузовик Г-4x2: 315/80 R22.5"),
                 QStringLiteral("Тягач С-6x4: 315/80 R22.5"), QStringLiteral("Сдвоенные: по наружной шине")},
                100, width);
}

// Both lists keep the same names on every page that has them, so one kind of wiring serves the
// kingpin and axle windows alike.
PageItem busList() { return combo(QStringLiteral("ComboBox_BUS"), QStringLiteral("Выберите модель автобуса за основу:")); }
PageItem tyreList() { return combo(QStringLiteral("ComboBox_Shiny"), QStringLiteral("Выберите модель шин:")); }

// ---- kingpin assembly ---------------------------------------------------------------------------

PageDescription knucklePage()
{
    // Column at x 10, y 8, with captions 330 wide. G_1, h_g and Koleya start at the design "0".
    // The factors mp_1, k_scepl, K_t_bok_scepl and K_t_dynamic come with formatted defaults and
    // empty design text.
    PageColumn inputs{10, 8, 330, {}};
    inputs.items = {
        tyreList(),
        busList(),
        numberField(QStringLiteral("G_1"), QStringLiteral("Нагруз на ось G1="), QStringLiteral("кг"), 1),
        numberField(QStringLiteral("sigma_kulak"), QStringLiteral("Введите допускаемое напряжение на изгиб [sigma]="), kMpa, 1),
        numberField(QStringLiteral("mp_1"), QStringLiteral("Введите к-т перераспределения="), {}, 2, {}, 1.4, kRedistributionHint),
        numberField(QStringLiteral("k_scepl"), QStringLiteral("Введите К-т сцепления с дорогой="), {}, 3, {}, 0.7),
        adhesionMemo(434),
        numberField(QStringLiteral("K_t_bok_scepl"), QStringLiteral("Введите К-т бокового сцепления=                  (0,7.....0,87)"),
              {}, 3, {}, 0.7),
        numberField(QStringLiteral("h_g"), QStringLiteral("Высота центра масс="), QStringLiteral("м"), 2),
        numberField(QStringLiteral("Koleya"), QStringLiteral("Колея="), QStringLiteral("м"), 3),
        numberField(QStringLiteral("K_t_dynamic"), QStringLiteral("Введите К-т динамичности="), {}, 3, {}, 2.5, kDynamicHint),
    };
    // The 200-pixel column that tyreMemo's line lengths are sized for.
    PageColumn hint{350, 8, 200, {tyreMemo(200)}};

    // Rz is kBrakingReactionKey, the edit that the bus choice fills because this window sets
    // setsBrakingReaction. It keeps the design text "0" until then and shows 3 decimals in
    // newtons.
    PageItem::SketchEdit rz = onSketchText(QStringLiteral("Rz"), QPoint(330, 262));
    rz.decimals = 3;
    rz.unit = QStringLiteral("Н");
    // The size d carries the section's title as a line above its edit; like c, it starts as a
    // formatted 0 with 4 decimals.
    PageItem::SketchEdit d = onSketch(QStringLiteral("d"), QPoint(330, 120));
    d.label = QStringLiteral("Опасное сечение I-I");
    // Results column: the drawing with its inputs, then the calculate button, then each load
    // mode's stress with the verdict label beside it.
    PageColumn results{570, 8, 150, {}};
    results.items = {
        sketch(QStringLiteral("Image1_F_kulak"), QSize(500, 300),
               {rz, d, onSketch(QStringLiteral("c"), QPoint(130, 230)), onSketchText(QStringLiteral("Rk"), QPoint(4, 200))}),
        button(QStringLiteral("SpeedButton8"), kCalculate),
        heading(QStringLiteral("При торможении:")),
        result(QStringLiteral("sigma_t"), QStringLiteral("sigma_t="), kMpa, 3, QStringLiteral("Label_Da_Net_tormoj")),
        heading(QStringLiteral("При заносе:")),
        result(QStringLiteral("sigma_naruj"), QStringLiteral("sigma наруж="), kMpa, 3, QStringLiteral("Label_Da_Net_zanos_n")),
        result(QStringLiteral("sigma_vnutr"), QStringLiteral("sigma внутр="), kMpa, 3, QStringLiteral("Label_Da_Net_zanos_v")),
        heading(QStringLiteral("Преодоление препятствий:")),
        result(QStringLiteral("sigma_izgib"), QStringLiteral("sigma изг="), kMpa, 3, QStringLiteral("Label_Da_Net_dynamic")),
    };
    // The columns are listed left to right: inputs, tyre hint, drawing and results.
    return {QStringLiteral("TabSheet2"), QStringLiteral("1.1.Поворотного кулака->"), {inputs, hint, results}};
}

PageDescription kingpinPage()
{
    // The kingpin drawing carries its size edits. Dh, aa, bb and C_1 keep these names in files and
    // reads, while the drawing shows Дш, a, b and C1. The second sketch is a picture with no
    // edits.
    PageColumn sketches{10, 8, 200, {}};
    sketches.items = {
        sketch(QStringLiteral("Image_F_hkvoren"), QSize(430, 300),
               {drawnAs(onSketch(QStringLiteral("Dh"), QPoint(215, 2)), QStringLiteral("Дш")),
                onSketch(QStringLiteral("l"), QPoint(90, 250)), onSketch(QStringLiteral("m"), QPoint(255, 70)),
                onSketch(QStringLiteral("n"), QPoint(255, 215)),
                drawnAs(onSketch(QStringLiteral("aa"), QPoint(90, 80)), QStringLiteral("a")),
                drawnAs(onSketch(QStringLiteral("bb"), QPoint(90, 200)), QStringLiteral("b")),
                drawnAs(onSketch(QStringLiteral("C_1"), QPoint(300, 190)), QStringLiteral("C1"))}),
        sketch(QStringLiteral("Image_hkvoren_1"), QSize(430, 250), {}),
    };
    // Kingpin forces have no unit and 3 decimals. The name must be ASCII, since it is read as
    // Latin-1.
    auto force = [](const char* name, const QString& caption) { return result(QString::fromLatin1(name), caption, {}, 3); };
    // The four check boxes here, Check_tormoz (ticked at start), Check_zanos_n, Check_zanos_v and
    // Check_prepyatstvie, form this window's check group. Ticking one runs kingpinLoadCaseTicked
    // and wipes SpeedButton1's results, and no button is pressed afterwards. Two boxes stand in
    // front of headings, not edits.
    PageColumn forces{455, 8, 110, {}};
    forces.items = {
        heading(QStringLiteral("При торможении:")),
        force("F1", QStringLiteral("F1=")), force("Q", QStringLiteral("Q=")), force("F4_1", QStringLiteral("F4'=")),
        force("F4_2", QStringLiteral("F4''=")), force("F3_1", QStringLiteral("F3'=")), force("F3_2", QStringLiteral("F3''=")),
        force("F2", QStringLiteral("F2=")), withCheck(force("F", QStringLiteral("F=")), QStringLiteral("Check_tormoz"), true),
        heading(QStringLiteral("При заносе:")),
        withCheck(heading(QStringLiteral("Наружное колесо:")), QStringLiteral("Check_zanos_n")),
        force("Fn_1", QStringLiteral("Fн1=")), force("Fn_2", QStringLiteral("Fн2=")), force("Fn", QStringLiteral("Cуммарная Fн=")),
        withCheck(heading(QStringLiteral("Внутреннее колесо:")), QStringLiteral("Check_zanos_v")),
        force("Fv_1", QStringLiteral("Fв1=")), force("Fv_2", QStringLiteral("Fв2=")), force("Fv", QStringLiteral("Cуммарная Fв=")),
        heading(QStringLiteral("Преодоление препятствий:")),
        withCheck(force("Fpp", QStringLiteral("Fпп=")), QStringLiteral("Check_prepyatstvie")),
    };
    // Allowed stresses start as a formatted 0.0 with 1 decimal. Their long captions go above the
    // edit because the column's labels are only 90 wide.
    auto allowed = [](const char* name, const QString& caption) {
        PageItem item = numberField(QString::fromLatin1(name), caption, kMpa, 1, {}, 0.0);
        item.captionAbove = true;
        return item;
    };
    PageColumn stresses{730, 8, 90, {}};
    stresses.items = {
        allowed("sigma_hkvor_izgib", QStringLiteral("Введите допускаемое напряжение на изгиб [sigma_i]=")),
        allowed("tau_hkvor", QStringLiteral("Введите допускаемое напряжение на срез [tau]=")),
        allowed("smyatie_hkvor", QStringLiteral("Введите допускаемое напряжение на смятие [sigma_s]=")),
        button(QStringLiteral("SpeedButton1"), kCalculate),
        heading(QStringLiteral("Максимальные напряжения:")),
        result(QStringLiteral("sigma_hkvor_iz"), QStringLiteral("sigma_i="), kMpa, 3, QStringLiteral("Label_sigma_i")),
        result(QStringLiteral("tau_hkvor_summ"), QStringLiteral("tau="), kMpa, 3, QStringLiteral("Label_tau")),
        result(QStringLiteral("sigma_hkvor_s"), QStringLiteral("sigma_s="), kMpa, 3, QStringLiteral("Label_sigma_s")),
    };
    return {QStringLiteral("TabSheet3"), QStringLiteral("1.2.Шкворня->"), {sketches, forces, stresses}};
}

PageDescription bearingPage()
{
    // The three sizes start with the design text "0" and are drawn as l, a1 and Rk; their names
    // carry "_podhip" so that they stay apart from the kingpin page's l and Rk.
    PageColumn sketches{10, 8, 200, {}};
    sketches.items = {
        sketch(QStringLiteral("Image3"), QSize(400, 270),
               {drawnAs(onSketchText(QStringLiteral("l_podhip"), QPoint(175, 180)), QStringLiteral("l")),
                drawnAs(onSketchText(QStringLiteral("a1_podhip"), QPoint(170, 232)), QStringLiteral("a1")),
                drawnAs(onSketchText(QStringLiteral("Rk_podhip"), QPoint(4, 162)), QStringLiteral("Rk"))},
               QStringLiteral("Эскиз варианта оси:")),
        sketch(QStringLiteral("Image2"), QSize(400, 250), {}, QStringLiteral("Эскиз варианта моста:")),
    };
    // Kypr has no default, only the design "0" and the hint with the typical values.
    PageColumn inputs{430, 8, 340, {}};
    inputs.items = {
        numberField(QStringLiteral("mk"), QStringLiteral("Введите неподрессоренную массу на ось/мост mk="), QStringLiteral("кг"), 1),
        numberField(QStringLiteral("Kypr"), QStringLiteral("Введите к-т боковой нагрузки ="), {}, 2, QStringLiteral("0"), std::nullopt,
              QStringLiteral("(0,07-одинарное колесо; 0,035- сдвоенное колесо)")),
        button(QStringLiteral("SpeedButton2"), kCalculate),
    };
    // Unlike the kingpin page's lambda, the caption arrives as a C string holding Cyrillic, so it
    // is read as UTF-8; the name stays Latin-1.
    auto force = [](const char* name, const char* caption) {
        return result(QString::fromLatin1(name), QString::fromUtf8(caption), {}, 3);
    };
    // Starts at y 160, below the inputs column that shares its x of 430.
    PageColumn reactions{430, 160, 60, {}};
    reactions.items = {heading(QStringLiteral("Реакции R(Н):")),
                       heading(QStringLiteral("Прямолинейное движение:")), force("Rzpr", "Rzпр="), force("Rypr", "Ryпр="),
                       heading(QStringLiteral("Наружное колесо:")), force("Rzp_naruj", "Rzп="), force("Ryp_naruj", "Ryп="),
                       heading(QStringLiteral("Внутреннее колесо:")), force("Rzp_vnutr", "Rzп="), force("Ryp_vnutr", "Ryп=")};
    // Appends a heading and four results in the order Fr1, Fr2, Fa1, Fa2. The name is the
    // quantity, then "pr" or "n", then the suffix. For example, ("_2R", straight) gives Fr1pr_2R,
    // captioned "Fr1пр=", and ("_L", turn) gives Fr1n_L, captioned "Fr1n=". Both turn blocks
    // therefore have the same captions and differ only in their headings and names.
    auto block = [&](std::vector<PageItem>& items, const char* title, const char* suffix, bool straight) {
        const QString s = QString::fromLatin1(suffix);
        const QString tag = straight ? QStringLiteral("пр=") : QStringLiteral("n=");
        items.push_back(heading(QString::fromUtf8(title)));
        for (const char* quantity : {"Fr1", "Fr2", "Fa1", "Fa2"}) {
            const QString q = QString::fromLatin1(quantity);
            const QString name = q + (straight ? QStringLiteral("pr") : QStringLiteral("n")) + s;
            items.push_back(result(name, q + tag, {}, 3));
        }
    };
    // Straight motion: the first mode has no suffix and the second "_2R".
    PageColumn straight{650, 160, 70, {heading(QStringLiteral("Силы F(Н):")), heading(QStringLiteral("Прямолинейное движение:"))}};
    block(straight.items, "Первый режим:", "", true);
    block(straight.items, "Второй режим:", "_2R", true);
    // The gap stands where the straight column has its "Силы F(Н):" heading. The left-turn block
    // gets no suffix and the right-turn block "_L".
    PageColumn turns{880, 160, 70, {gap(26), heading(QStringLiteral("Движение на повороте:"))}};
    block(turns.items, "Левый поворот:", "", false);
    block(turns.items, "Правый поворот:", "_L", false);
    return {QStringLiteral("TabSheet4"), QStringLiteral("2.1.Подшипников ступиц колёс->"), {sketches, inputs, reactions, straight, turns}};
}

PageDescription bearingLoadPage()
{
    // Puts a long caption above its edit instead of beside it.
    auto above = [](PageItem item) {
        item.captionAbove = true;
        return item;
    };
    PageColumn equivalent{10, 8, 440, {}};
    // Text items take their colour from `caption`, which textLines leaves empty, so the colour is
    // set here after building.
    PageItem redHint = textLines({QStringLiteral("В зависимости от Fa/Fr и Fa/Cor выберите X и Y из"),
                                  QStringLiteral("таблицы каталога подшип-в:")});
    redHint.caption = QStringLiteral("#ff0000");
    equivalent.items = {
        heading(QStringLiteral("Эквивалентная динамическая нагрузка подшипникаPr(Н):")),
        numberField(QStringLiteral("V"), QStringLiteral("Введите к-т вращения ="), {}, 2, {}, 1.0,
              QStringLiteral("(V=1-при вращ-ся внутр кольце, V=1,2- при вращ-ся наруж кольце)")),
        above(numberField(QStringLiteral("Fr"), QStringLiteral("Введите нужную величину Fr из расчётов на предыдущей закладке ="), {}, 3)),
        above(numberField(QStringLiteral("Fa"), QStringLiteral("Введите нужную величину Fa из расчётов на предыдущей закладке ="), {}, 3)),
        numberField(QStringLiteral("Cor"), QStringLiteral("Из каталога подшипников введите значение Сor="), {}, 2, {}, 235700.0),
        button(QStringLiteral("Button1"), QStringLiteral("Посчитать")),
        numberField(QStringLiteral("Fa_Fr"), QStringLiteral("Значение Fa/Fr для подбора коэф-в X и Y="), {}, 2, QStringLiteral("0,0")),
        numberField(QStringLiteral("Fa_Cor"), QStringLiteral("Значение Fa/Cor для подбора коэф-в X и Y="), {}, 2, QStringLiteral("0,0")),
        redHint,
        numberField(QStringLiteral("X"), QStringLiteral("Введите к-т  радиальной нагрузки X="), {}, 2, {}, 0.4),
        numberField(QStringLiteral("Y"), QStringLiteral("Введите к-т  осевой нагрузки Y="), {}, 2, {}, 0.86),
        result(QStringLiteral("Pr"), QStringLiteral("Pr="), {}, 3),
    };
    // Second column at x 556: the reduced load, then the life inputs, the calculate button and the
    // two life results.
    PageColumn life{556, 8, 320, {}};  // the life result and its unit end inside the page
    life.items = {
        heading(QStringLiteral("Приведённая нагрузка подшипникаPr(Н):")),
        numberField(QStringLiteral("Kd1"), QStringLiteral("Введите к-т внутренних динамич-х нагрузок ="), {}, 2, {}, 1.0),
        numberField(QStringLiteral("Kd2"), QStringLiteral("Введите к-т внешних динамич-х нагрузок ="), {}, 2, {}, 1.75),
        numberField(QStringLiteral("Kt"), QStringLiteral("Введите температурный к-т ="), {}, 2, {}, 1.0,
              QStringLiteral("(равен 1 при рабоч температ <100 град С)")),
        numberField(QStringLiteral("Km"), QStringLiteral("Введите к-т материала ="), {}, 2, {}, 1.0,
              QStringLiteral("(равен 1 для подшип с 2 кольцами)")),
        result(QStringLiteral("Ppr"), QStringLiteral("Ppr="), {}, 3),
        heading(QStringLiteral("Детерминированный расчёт подшипника:")),
        numberField(QStringLiteral("CC"), QStringLiteral("Введите динамическую грузоподъёмность подшипника С(Н) ="), {}, 2, {}, 188700.0),
        numberField(QStringLiteral("stepen"), QStringLiteral("Введите показатель степени ="), {}, 2, {}, 3.33,
              QStringLiteral("(3-для шариковых; 3,33-для роликовых подшипников)")),
        numberField(QStringLiteral("Upodh"), QStringLiteral("Введите передаточное отношение от подшипника к колесу="), {}, 2, {}, 1.0),
        button(QStringLiteral("SpeedButton3"), kCalculate),
        result(QStringLiteral("Li"), QStringLiteral("Li="), QStringLiteral("млн. оборотов. или "), 3),
        result(QStringLiteral("Ls"), {}, QStringLiteral("тысяч км. "), 3),
    };
    return {QStringLiteral("TabSheet5"), QStringLiteral("2.2.Нагрузки->"), {equivalent, life}};
}

// ---- axle beam and axle housing ------------------------------------------------------------------

PageDescription axleInputPage(bool beam)
{
    // The shared input column of both axle windows. Unlike the knuckle page, mp_1 and K_t_dynamic
    // have no formatted default, only the design "0". The allowed-stress edits reuse the kingpin
    // page's names sigma_hkvor_izgib and tau_hkvor inside these windows.
    PageColumn inputs{10, 8, 360, {}};
    inputs.items = {
        busList(),
        numberField(QStringLiteral("G_1"), QStringLiteral("Нагруз на ось G1="), QStringLiteral("кг"), 1),
        numberField(QStringLiteral("Koleya"), QStringLiteral("Колея="), QStringLiteral("м"), 3),
        numberField(QStringLiteral("k_scepl"), QStringLiteral("Введите К-т сцепления с дорогой="), {}, 3),
        adhesionMemo(464),
        numberField(QStringLiteral("h_g"), QStringLiteral("Высота центра масс="), {}, 2),
        numberField(QStringLiteral("mp_1"), QStringLiteral("К-т перераспределения="), {}, 2, QStringLiteral("0"), std::nullopt,
              kRedistributionHint),
        numberField(QStringLiteral("K_t_bok_scepl"), QStringLiteral("Введите К-т бокового сцепления="), {}, 3),
        numberField(QStringLiteral("sigma_hkvor_izgib"), QStringLiteral("Введите допускаемое напряжение на изгиб [sigma_изг]="), kMpa, 1),
        numberField(QStringLiteral("tau_hkvor"), QStringLiteral("Введите допускаемое напряжение на кручение [tau_кр]="), kMpa, 1),
    };
    PageColumn tyre{560, 8, 300, {}};
    // The beam's scheme has three arms, l1, l2 and l3, all with the design "0". The housing's has
    // only l1, which starts as a formatted 0.449 with 4 decimals. This matches the axle data
    // files, where only the beam appends l2 and l3.
    std::vector<PageItem::SketchEdit> arms{beam ? onSketchText(QStringLiteral("l1"), QPoint(46, 199))
                                                : onSketch(QStringLiteral("l1"), QPoint(46, 199), 0.449)};
    if (beam) {
        arms.push_back(onSketchText(QStringLiteral("l2"), QPoint(150, 88)));
        arms.push_back(onSketchText(QStringLiteral("l3"), QPoint(250, 236)));
    }
    tyre.items = {
        tyreList(),
        tyreMemo(420),
        numberField(QStringLiteral("K_t_dynamic"), QStringLiteral("Введите К-т динамичности="), {}, 3, QStringLiteral("0"), std::nullopt,
              kDynamicHint),
        sketch(QStringLiteral("Image_tormoz"), QSize(420, 170), {onSketchText(QStringLiteral("Rk"), QPoint(2, 120))}),
        sketch(QStringLiteral("Image_shema"), QSize(420, 260), arms),
    };
    return {QStringLiteral("TabSheet2"), QStringLiteral("1.Исходные данные->"), {inputs, tyre}};
}

// The result columns shared by the beam and housing section pages. `firstMode` titles the first
// mode, braking for the beam and traction for the housing, and `y` places the whole block. With y
// = 300, the braking column starts at 300, the skid column at 338 and the obstacle column at 490.
std::vector<PageColumn> axleResultColumns(const QString& firstMode, int y)
{
    PageColumn braking{10, y, 200, {}};
    braking.items = {
        button(QStringLiteral("SpeedButton8"), kCalculate),
        heading(firstMode),
        result(QStringLiteral("Rzt"), QStringLiteral("Реакция Rzt="), QStringLiteral("Н"), 2),
        result(QStringLiteral("Rxt"), QStringLiteral("Реакция Rxt="), QStringLiteral("Н"), 2),
        result(QStringLiteral("sigma_izg_t"), QStringLiteral("sigma_изг="), kMpa, 3, QStringLiteral("Label_Da_Net_tormoj")),
        result(QStringLiteral("tau_kr_t"), QStringLiteral("tau_кр ="), kMpa, 3, QStringLiteral("Label22")),
    };
    PageColumn skid{460, y + 38, 160, {}};
    skid.items = {
        heading(QStringLiteral("Режим бокового заноса:")),
        result(QStringLiteral("Ry_n"), QStringLiteral("Реакция Ry наруж="), QStringLiteral("Н"), 2),
        result(QStringLiteral("Ry_v"), QStringLiteral("Реакция Ry внутр="), QStringLiteral("Н"), 2),
        result(QStringLiteral("sigma_izg_zanos_n"), QStringLiteral("sigma_изг наруж="), kMpa, 3, QStringLiteral("Label25")),
        result(QStringLiteral("sigma_izg_zanos_v"), QStringLiteral("sigma_изг внутр="), kMpa, 3, QStringLiteral("Label27")),
    };
    PageColumn obstacle{460, y + 190, 160, {}};
    obstacle.items = {
        heading(QStringLiteral("Режим преодоления препятствий:")),
        result(QStringLiteral("Rzd"), QStringLiteral("Реакция Rzd наруж="), QStringLiteral("Н"), 2),
        result(QStringLiteral("sigma_d"), QStringLiteral("sigma_изг д="), kMpa, 3, QStringLiteral("Label39")),
    };
    return {braking, skid, obstacle};
}

PageDescription beamSectionPage()
{
    // One column per section: a heading with its check box, and under it the section's drawing and
    // size edits.
    auto section = [](int x, const char* box, const char* title, const char* image,
                      std::vector<PageItem::SketchEdit> sizes, bool ticked) {
        return PageColumn{x, 8, 250,
                          {withCheck(heading(QString::fromUtf8(title)), QString::fromLatin1(box), ticked),
                           sketch(QString::fromLatin1(image), QSize(330, 250), std::move(sizes))}};
    };
    std::vector<PageColumn> columns{
        section(10, "Check_I", "Опасное сечение I-I", "ImageI",
                {drawnAs(onSketch(QStringLiteral("B1"), QPoint(130, 222), 0.1), QStringLiteral("B")),
                 drawnAs(onSketch(QStringLiteral("H1"), QPoint(2, 110), 0.076), QStringLiteral("H")),
                 cutOut("b_1", QPoint(258, 40), 0.0345), cutOut("h_1", QPoint(258, 110), 0.04)},
                true),
        section(370, "Check_II", "Опасное сечение II-II", "ImageII",
                {drawnAs(onSketch(QStringLiteral("B2"), QPoint(130, 222), 0.098), QStringLiteral("B")),
                 drawnAs(onSketch(QStringLiteral("H2"), QPoint(2, 110), 0.072), QStringLiteral("H")),
                 cutOut("b_2", QPoint(258, 40), 0.009), cutOut("h_2", QPoint(258, 110), 0.03)},
                false),
        section(730, "Check_III", "Опасное сечение III-III", "ImageIII",
                {drawnAs(onSketch(QStringLiteral("B3"), QPoint(130, 222), 0.084), QStringLiteral("B")),
                 drawnAs(onSketch(QStringLiteral("H3"), QPoint(2, 110), 0.068), QStringLiteral("H"))},
                false),
    };
    // The returned vector is a temporary that lives for the whole loop, so its columns can be
    // moved out one by one.
    for (PageColumn& c : axleResultColumns(QStringLiteral("Режим реализации макс-й тормозной силы:"), 300))
        columns.push_back(std::move(c));
    return {QStringLiteral("TabSheet6"), QStringLiteral("1.2.Исходные данные по сечениям и расчёт->"), columns};
}

PageDescription housingSectionPage()
{
    // A single section with no check box, so the housing window has no check group. Its sizes
    // start with the design "0" or with no default. The picture is named ImageI_hollow instead of
    // the control's name ImageI.
    std::vector<PageColumn> columns{PageColumn{
        10, 8, 250,
        {heading(QStringLiteral("Опасное сечение: ")),
         sketch(QStringLiteral("ImageI"), QSize(330, 250),
                {drawnAs(onSketchText(QStringLiteral("B1"), QPoint(130, 222)), QStringLiteral("B")),
                 drawnAs(onSketchText(QStringLiteral("H1"), QPoint(2, 110)), QStringLiteral("H")),
                 cutOut("b_1", QPoint(258, 40), std::nullopt), cutOut("h_1", QPoint(258, 110), std::nullopt)},
                {}, QStringLiteral("ImageI_hollow"))}}};
    for (PageColumn& c : axleResultColumns(QStringLiteral("Режим реализации макс-й силы тяги:"), 300))
        columns.push_back(std::move(c));
    return {QStringLiteral("TabSheet6"), QStringLiteral("1.2.Исходные данные по сечениям и расчёт->"), columns};
}

// The leading edits, in line order, of both axle data files; the beam appends l2 and l3, the
// housing b_1, B1, H1 and h_1. A file is read by line position, so changing this order changes
// which edit each saved line fills.
const QStringList kAxleFileHead{QStringLiteral("G_1"),           QStringLiteral("mp_1"),   QStringLiteral("k_scepl"),
                                QStringLiteral("K_t_bok_scepl"), QStringLiteral("h_g"),    QStringLiteral("Koleya"),
                                QStringLiteral("K_t_dynamic"),   QStringLiteral("Rk"),     QStringLiteral("sigma_hkvor_izgib"),
                                QStringLiteral("tau_hkvor"),     QStringLiteral("l1")};

}  // namespace

// Rz comes first only where the bus fills it, which among these three windows is the kingpin
// assembly. One key follows per calculate button, in the order of `buttons`. So the kingpin window
// gives Rz plus five keys, and each axle window gives only its single action's key.
QStringList resultKeys(const SuspensionDescription& description)
{
    QStringList keys;
    if (description.setsBrakingReaction)
        keys << kBrakingReactionKey;
    for (const ButtonAction& action : description.buttons)
        keys << action.button;
    return keys;
}

// Walks pages, columns and items in order and returns the first match. The match is either a Field
// item of that name or any item's sketch edit of that name. Combo, Memo and Button names never
// match. For the kingpin window, "Rz" gives fixed(3) and "d" gives fixed(4) from onSketch's
// default.
NumberFormat fieldFormat(const SuspensionDescription& description, const QString& edit)
{
    for (const PageDescription& page : description.pages)
        for (const PageColumn& column : page.columns)
            for (const PageItem& item : column.items) {
                if (item.kind == PageItem::Kind::Field && item.name == edit)
                    return NumberFormat::fixed(item.decimals);
                for (const PageItem::SketchEdit& e : item.sketchEdits)
                    if (e.name == edit)
                        return NumberFormat::fixed(e.decimals);
            }
    // Reaching this means the name is on no page, which the header declares a fault of the
    // program.
    throw std::logic_error(("no numeric edit " + edit).toStdString());
}

const SuspensionDescription& kingpinAssemblyDescription()
{
    // Built by the lambda on the first call only; the language makes that initialisation happen
    // once, even with concurrent first calls.
    static const SuspensionDescription d = [] {
        SuspensionDescription d;
        d.objectName = QStringLiteral("Form_Hkvoren");
        d.caption = QStringLiteral("Расчёт шкворневого устройства управляющей оси.");
        d.twoLevelDataMenus = true;
        d.startHint = QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до ?-й . ");
        // The report tab has no columns of its own; reportPage names it so that the report can be
        // put there.
        d.pages = {knucklePage(), kingpinPage(), bearingPage(), bearingLoadPage(),
                   {QStringLiteral("TabSheet6"), QStringLiteral("3.Отчёт."), {}}};
        d.reportPage = QStringLiteral("TabSheet6");
        d.reportPrompt = QStringLiteral("Укажите более точную модель транспортного средства:");
        d.reportPromptLabel = QStringLiteral("Label137");
        d.report = kingpinAssemblyReport;
        d.tyreEdits = {QStringLiteral("Rk"), QStringLiteral("Rk_podhip")};
        d.setsBrakingReaction = true;
        // This order is the order of resultKeys after Rz.
        d.buttons = {knuckleAction(), kingpinAction(), bearingForceAction(), bearingRatioAction(), bearingLifeAction()};
        // Fields in order: the boxes, `ticked`, `runs` left empty and `wipes` set to SpeedButton1.
        d.checkGroups = {{{QStringLiteral("Check_tormoz"), QStringLiteral("Check_zanos_n"), QStringLiteral("Check_zanos_v"),
                           QStringLiteral("Check_prepyatstvie")},
                          kingpinLoadCaseTicked,
                          {},
                          QStringLiteral("SpeedButton1")}};
        // Two file kinds, each with save and load commands and a folder below StartDir. The first
        // holds the knuckle and kingpin inputs, the second the bearing inputs, each list in line
        // order.
        d.dataFiles = {
            {QStringLiteral("N3"), QStringLiteral("N7"), QStringLiteral("Data/Kulaki"),
             {QStringLiteral("G_1"), QStringLiteral("sigma_kulak"), QStringLiteral("mp_1"), QStringLiteral("k_scepl"),
              QStringLiteral("K_t_bok_scepl"), QStringLiteral("h_g"), QStringLiteral("Koleya"), QStringLiteral("K_t_dynamic"),
              QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("Rk"), QStringLiteral("Dh"), QStringLiteral("l"),
              QStringLiteral("m"), QStringLiteral("n"), QStringLiteral("aa"), QStringLiteral("bb"), QStringLiteral("C_1"),
              QStringLiteral("sigma_hkvor_izgib"), QStringLiteral("tau_hkvor"), QStringLiteral("smyatie_hkvor")}},
            {QStringLiteral("N8"), QStringLiteral("N9"), QStringLiteral("Data/Podhipniki"),
             {QStringLiteral("l_podhip"), QStringLiteral("Rk_podhip"), QStringLiteral("a1_podhip"), QStringLiteral("mk"),
              QStringLiteral("Kypr"), QStringLiteral("V"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Kd1"),
              QStringLiteral("Kd2"), QStringLiteral("Kt"), QStringLiteral("Km"), QStringLiteral("CC"), QStringLiteral("stepen"),
              QStringLiteral("Upodh"), QStringLiteral("Cor")}},
        };
        return d;
    }();
    return d;
}

const SuspensionDescription& axleBeamDescription()
{
    // The same once-only static as the kingpin window. reportPromptLabel is left empty here and in
    // the housing window.
    static const SuspensionDescription d = [] {
        SuspensionDescription d;
        d.objectName = QStringLiteral("Form_Balka_Osi");
        d.caption = QStringLiteral("Окно расчёта балки оси.");
        // Unlike the other two windows, this one keeps the default border icons.
        d.systemMenuOnly = false;  // the default border icons
        d.startHint = QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до 2-й . ");
        d.pages = {axleInputPage(true), beamSectionPage(), {QStringLiteral("TabSheet3"), QStringLiteral("2.Отчёт."), {}}};
        d.reportPage = QStringLiteral("TabSheet3");
        d.reportPrompt = QStringLiteral("Укажите более точную модель оси:");
        d.report = axleBeamReport;
        d.tyreEdits = {QStringLiteral("Rk")};
        d.buttons = {beamAction()};
        // Fields in order: the boxes, `ticked`, `runs` set to SpeedButton8 and `wipes` left empty,
        // so a tick recalculates at once.
        d.checkGroups = {{{QStringLiteral("Check_I"), QStringLiteral("Check_II"), QStringLiteral("Check_III")},
                          beamSectionTicked,
                          QStringLiteral("SpeedButton8"),
                          {}}};
        d.dataFiles = {{QStringLiteral("N4"), QStringLiteral("N6"), QStringLiteral("Data/Osy"),
                        kAxleFileHead + QStringList{QStringLiteral("l2"), QStringLiteral("l3")}}};
        return d;
    }();
    return d;
}

const SuspensionDescription& axleHousingDescription()
{
    // No check groups and no bus-filled Rz. The system-menu-only border and single-level data
    // menus keep their defaults.
    static const SuspensionDescription d = [] {
        SuspensionDescription d;
        d.objectName = QStringLiteral("Form_karter_most");
        d.caption = QStringLiteral("Окно расчёта картера моста");
        d.startHint = QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до 2-й . ");
        d.pages = {axleInputPage(false), housingSectionPage(), {QStringLiteral("TabSheet3"), QStringLiteral("2.Отчёт."), {}}};
        d.reportPage = QStringLiteral("TabSheet3");
        d.reportPrompt = QStringLiteral("Укажите более точную модель моста:");
        d.report = axleHousingReport;
        d.tyreEdits = {QStringLiteral("Rk")};
        d.buttons = {housingAction()};
        d.dataFiles = {{QStringLiteral("N4"), QStringLiteral("N6"), QStringLiteral("Data/Mosty"),
                        kAxleFileHead + QStringList{QStringLiteral("b_1"), QStringLiteral("B1"), QStringLiteral("H1"),
                                                    QStringLiteral("h_1")}}};
        return d;
    }();
    return d;
}

}  // namespace zvk
