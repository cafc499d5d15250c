/*
 * Builds and drives one design window from a DesignVariant: five tab pages of labels, memos,
 * numeric edits, lists and buttons, a ResultRecord with one result per DesignResultField, and the
 * steps that tie each control to the fields it computes. Edits are registered by name in edits_,
 * and lookups go through numericEdit. A click, a list choice, or a change of the grade (and of the
 * area where the variant asks) reaches runStep or runStepOnTyping. These may first re-run a
 * typed-driven step whose results the step reads, then hand the step's fields to the record, and
 * end by greying what no longer stands. The record's texts name each result to redo and where to
 * redo it, built by redoText, withSources and whereComputed.
 */
#include "design/design_window.h"

#include "design/design_edit_names.h"
#include "design/design_pictures.h"
#include "design/design_report.h"
#include "formulas/handler_error.h"
#include "platform/data/dataset.h"
#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"
#include "platform/ui/shell_services.h"
#include "platform/ui/ui_service.h"
#include "reports/report_tab.h"
#include "traction_common/control_names.h"
#include "traction_common/backup_command.h"
#include "traction_common/page_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>

namespace zvk {

using namespace design;

namespace {

// Start-page lines, each placed as a label LabelN by buildStartPage.
const QStringList kStartLines = {
    QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до 4-й . "),
    QStringLiteral("Можно возвращаться, редактировать выбранное и снова перемещаться по акладкам далее."),
    QStringLiteral("Приятной Вам работы. "),
};

// Fixed memo texts of the mass and force pages, shown beside the edits they explain.
const QStringList kKerbMassMemo = {
    QStringLiteral("-это масса без водителя и пассажиров. Зависит от "),
    QStringLiteral("номинальной вместимости автобуса."),
    QStringLiteral("Определяется по массе автобуса приходящегося на 1 "),
    QStringLiteral("пассажира. Из техзадания на проект"),
    QStringLiteral("берём номинальную вместимость и по графику находим "),
    QStringLiteral("снаряжённую массу на 1 чел."),
};

const QStringList kStandingMemo = {
    QStringLiteral("Определяется исходя из площади, в пределах которой "),
    QStringLiteral("возможно их размещение."),
    QStringLiteral("В нормальных условиях на 1м2 свободной от сидений "),
    QStringLiteral("площади до 5 чел. В часы \"пик\""),
    QStringLiteral("до 8 человек."),
};

const QStringList kAxleShareMemo = {
    QStringLiteral("Обычно масса, приходящаяся на ведущий мост, колёса "),
    QStringLiteral("которого имеют"),
    QStringLiteral("сдвоенные шины, принимается равной 0,67....0,7 полной "),
    QStringLiteral("массы автобуса."),
    QStringLiteral("Масса пассажирского прицепа составляет 0,4...0,6 массы "),
    QStringLiteral("тягача."),
};

const QStringList kAdhesionMemo = {
    QStringLiteral("Асфалтобетон сухой:     fв=0,7...0,8"),
    QStringLiteral("Асфалтобетон мокрый:  fв=0,45...0,55"),
    QStringLiteral("Булыжное сухое:  fв=0,4...0,55"),
    QStringLiteral("Щебенчатое сухое:  fв=0,5...0,7"),
    QStringLiteral("Щебенчатое мокрое:  fв=0,3...0,5"),
    QStringLiteral("Грунт сухой:  fв=0,4...0,6"),
    QStringLiteral("Грунт мокрый:  fв=0,2...0,45"),
    QStringLiteral("Грунт в распутицу:  fв=0,15...0,25"),
    QStringLiteral("Песок сухой:  fв=0,2...0,4"),
    QStringLiteral("Песок мокрый:  fв=0,35...0,5"),
    QStringLiteral("Снег укатанный:  fв=0,15...0,25"),
    QStringLiteral("Лёд гладкий:  fв=0,08...0,2"),
};

// Bus models with the tyre size each is fitted with.
const QStringList kTyreMemoLines = {
    QStringLiteral("Автобус А-9 пригородный - 245/70 R19.5"),
    QStringLiteral("Автобус А-12 городской - 275/70 R22.5"),
    QStringLiteral("Автобус А-12 междугородный - 295/80 R22.5"),
    QStringLiteral("Автобус А-18 сочленённый - 295/80 R22.5"),
    QStringLiteral("Троллейбус Т-12 - 275/70 R22.5"),
    QStringLiteral("Троллейбус Т-18 сочленённый - 295/80 R22.5"),
};

// What the sample-bus and tyre choices copy from the current record.
ComponentSelection busSelection()
{
    ComponentSelection s;
    s.list = kBusList;
    s.componentQuery = kBusQuery;
    s.keyColumn = QStringLiteral("Model_BUS");
    // Choosing a sample bus writes a description into Memo_vybor_BUS and copies four numbers from
    // the chosen row into the coefficient, height and width edits, which the forces and the area
    // read.
    s.copies = {
        copyMemoLines(QStringLiteral("Memo_vybor_BUS"),
                      {
                          {fixedText(QStringLiteral("За основу взята модель автобуса: ")), columnText(QStringLiteral("Model_BUS"))},
                          {fixedText(QStringLiteral("Высота автобуса без колёсного просвета: ")),
                           columnText(QStringLiteral("Visota_BUS")), fixedText(QStringLiteral("m."))},
                          {fixedText(QStringLiteral("Ширина автобуса: ")), columnText(QStringLiteral("Hirina_BUS")),
                           fixedText(QStringLiteral("m."))},
                          {fixedText(QStringLiteral("Коэф. сопротивл. качению: ")), columnText(QStringLiteral("K_kacheniya"))},
                          {fixedText(QStringLiteral("Коэф. сопротивл. воздуха: ")), columnText(QStringLiteral("K_vozduha"))},
                          {fixedText(QStringLiteral("Масса полная на ведущем мосту: ")),
                           columnText(QStringLiteral("Massa_bus_most")), fixedText(QStringLiteral(" кг."))},
                      }),
        copyFloat(QStringLiteral("K_vozduha"), kAirCoefficient),
        copyFloat(QStringLiteral("K_kacheniya"), kRollingCoefficient),
        copyFloat(QStringLiteral("Visota_BUS"), kHeight),
        copyFloat(QStringLiteral("Hirina_BUS"), kWidth),
    };
    return s;
}

ComponentSelection tyreSelection()
{
    ComponentSelection s;
    s.list = kTyreList;
    s.componentQuery = kTyreQuery;
    s.keyColumn = QStringLiteral("Obozn_hiny");
    // The tyre choice copies only a caption: Label_Rdin shows the radius, while the formulas take
    // the radius from the tyre query itself.
    s.copies = {copyCaption(QStringLiteral("Label_Rdin"), {fixedText(QStringLiteral("Rdin= ")),
                                                           columnText(QStringLiteral("R_din_shiny")),
                                                           fixedText(QStringLiteral(" m."))})};
    return s;
}

// Which control computes which fields, in the order it computes them.
std::vector<DesignStep> designSteps(const DesignVariant& v)
{
    // Air, grade, rolling, then acceleration, and the total of the four last: a fault in one leaves
    // those after it uncomputed. Each carries the step's checks that come before it is read.
    QStringList forces{v.airForceEdit, v.gradeForceEdit, kRollingForce, kAccelerationForce, kWheelForce};
    // The copy joins the forces step last, after the total it copies.
    if (!v.wheelForceCopyEdit.isEmpty())
        forces << v.wheelForceCopyEdit;
    // Each step lists its fields in the order the record computes them. The gross-mass step also
    // recomputes the axle mass, and the grade step computes the degrees from the percent.
    std::vector<DesignStep> steps = {
        {kKerbMass, {kKerbMass}},
        {kGrossMass, {kGrossMass, kAxleMass}},
        // Its own click follows a gross mass the user typed, as the label under the masses invites.
        {kAxleMass, {kAxleMass}},
        {kArea, {kArea}},
        {kGrade, {kGradeDegrees}},
        {QStringLiteral("SpeedButton6"), forces},
        {QStringLiteral("SpeedButton1"), {v.ratioEdit}},
    };
    // The split button exists only when there are split ratios, so only then does it get a step.
    if (!v.splitRatios.empty())
        steps.push_back({QStringLiteral("SpeedButton2"), {v.axleRatioEdit}});
    steps.push_back({QStringLiteral("SpeedButton3"), {v.torqueEdit, kPower}});
    // With a wheel-torque edit, the tyre list itself becomes a step, run by the tyre choice's
    // afterCopy.
    if (!v.wheelTorqueEdit.isEmpty())
        steps.push_back({kTyreList, {v.wheelTorqueEdit}});
    return steps;
}

// A caption with a list under it, at the top of its group.
QComboBox* addCaptionedList(QWidget* group, const QString& caption, const QString& name, int width)
{
    // The caption sits at y 14 and the list 20 pixels below it, both inside the group.
    addLabel(group, caption, QRect(10, 14, 400, 18));
    return addComponentList(group, name, QRect(10, 34, width, 22));
}

}  // namespace

DesignWindow::DesignWindow(const DesignVariant& variant, QWidget* parent)
    : CatalogueWindow(parent, variant.objectName), variant_(variant)
{
    // Frame, menus and client area come first, because the page control is created as a child of
    // the client area.
    setUpFrame(variant_.objectName, variant_.caption);
    fillBackground(this, kSkyBlue);
    addDatabaseMenus(N1, N2, C1);
    N4 = addBackupAction(C1);
    QWidget* client = addClientArea(1100, 721);
    centreOnScreen(this);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, 1100, 721);
    // The tab order fixes the indices that the builders and the record's watch loop use: 0 start,
    // 1 masses, 2 forces, 3 ratio, 4 report.
    const std::pair<const char*, QString> pages[] = {
        {"TabSheet1", QStringLiteral("Начало")},
        {"TabSheet2", QStringLiteral("1.Массы->")},
        {"TabSheet3", QStringLiteral("2.Сила на колёсах->")},
        {"TabSheet4", QStringLiteral("3.Момент двигателя->")},
        {"TabSheet5", QStringLiteral("4.Отчёт")},
    };
    for (const auto& [name, caption] : pages) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(page, caption);
    }
    // Built in page order, with the report page last. designReport asks numericEdit for each
    // printed edit's format, and numericEdit throws for an edit not yet added.
    buildStartPage(PageControl1->widget(0));
    buildMassPage(PageControl1->widget(1));
    buildForcePage(PageControl1->widget(2));
    buildRatioPage(PageControl1->widget(3));
    buildReportPage(PageControl1->widget(4));
    PageControl1->setCurrentIndex(0);
    PageControl1->hide();  // only the menu works until the connect command

    // The record and the field list come after the pages, since defining a result looks up its
    // edit by name.
    record_ = new ResultRecord(this);
    fields_ = designResultFields(variant_);
    steps_ = designSteps(variant_);
    // The record's callbacks keep references to elements of fields_, so fields_ must not be
    // reassigned or resized after this loop.
    for (const DesignResultField& field : fields_) {
        TspSkinNumericEdit* edit = numericEdit(field.edit);
        record_->define(field.edit, field.caption,
                        {[this, &field] { return readInputs(field); },
                         [edit, &field](const ResultInputs& in) {
                             // The computation writes the value into the edit and also returns it
                             // for the record to keep.
                             const double value = field.formula(in.as<FieldValues>());
                             edit->setValue(value);
                             return value;
                         },
                         {},
                         {edit}});
        // A result the user types over is an input from then on. Connected before the handlers,
        // so that the area computed on every change of its text counts as computed.
        connect(edit, &TspSkinNumericEdit::valueChanged, this, [this, key = field.edit] {
            // stepFields_ is non-empty only while a step runs, so a step's own writes into its
            // edits never reach forgetTypedOver; only changes made outside a step do.
            if (stepFields_.isEmpty())
                record_->forgetTypedOver(key);
        });
    }
    // A step that did not compute leaves its fields showing what they showed; every step ends by
    // greying what does not stand.
    record_->setPolicy(
        {[this](const QStringList&, const QStringList& older) { return redoText(withSources(older)); }, {}});
    // Only the mass, force and ratio pages are watched; every result edit is placed on one of
    // those three pages.
    for (int page = 1; page < 4; ++page)
        record_->watch(PageControl1->widget(page));

    bindHandlers();
}

DesignWindow::~DesignWindow() = default;

// ---- layout -------------------------------------------------------------------------------------

TspSkinNumericEdit* DesignWindow::addEdit(QWidget* parent, const QString& name, const QString& caption, int decimals,
                                          double value, int x, int y, int width)
{
    // kIntegerEdit passed as decimals marks an integer edit with zero decimals; any other value is
    // the decimal count of a float edit.
    const bool integer = decimals == kIntegerEdit;
    auto* edit = addNumericEdit(parent, name,
                                integer ? TspSkinNumericEdit::ValueType::Integer : TspSkinNumericEdit::ValueType::Float,
                                integer ? 0 : decimals, QRect(x, y, width, 21), caption);
    edit->setValue(value);
    // Registered by name so that numericEdit, the report formats and the record can find it; a
    // second edit of the same name would replace the first in edits_.
    edits_.insert(name, edit);
    return edit;
}

TspSkinNumericEdit* DesignWindow::addCaptionedEdit(QWidget* parent, const QString& caption, const QString& name,
                                                   int decimals, double value, int x, int y, int captionWidth)
{
    // The label sits 2 pixels lower than the edit, and the edit starts 4 pixels after the caption
    // width. At x 10 with width 290 the edit begins at 304, where the mass page puts its click
    // hint.
    addLabel(parent, caption, QRect(x, y + 2, captionWidth, 18));
    return addEdit(parent, name, caption, decimals, value, x + captionWidth + 4, y);
}

void DesignWindow::buildStartPage(QWidget* page)
{
    // Labels Label1 to Label3 are placed at y 24, 52 and 80.
    int y = 24;
    int number = 1;
    for (const QString& line : kStartLines) {
        addLabel(page, line, QRect(24, y, 1000, 20), QStringLiteral("Label%1").arg(number++));
        y += 28;
    }
}

void DesignWindow::buildMassPage(QWidget* page)
{
    QGroupBox* kerb = addGroup(page, QStringLiteral("GroupBox_snaryaj"), QStringLiteral("Снаряжённая масса mс (кг):"),
                               QRect(8, 8, 540, 670));
    // The graph is drawn at the label's size, 520 by 330.
    auto* graph = addLabel(kerb, {}, QRect(10, 22, 520, 330), QStringLiteral("Image1"));
    graph->setPixmap(kerbMassGraph(graph->size()));
    addMemo(kerb, QStringLiteral("Memo5"), kKerbMassMemo, QRect(10, 360, 520, 110));
    addCaptionedEdit(kerb, QStringLiteral("Введите выбранное из графика(кг)="), kMassPerPerson, 1, 140.0, 10, 486, 290);
    addCaptionedEdit(kerb, QStringLiteral("Номинальная вместимость(чел.) ="), kCapacity, kIntegerEdit, 110, 10, 516, 290);
    addCaptionedEdit(kerb, QStringLiteral("тогда    mс="), kKerbMass, 1, 0.04, 10, 556, 290);
    // The hint's x of 304 is the kerb-mass edit's left edge: 10 plus 290 plus 4.
    addLabel(kerb, QStringLiteral("(кликните по полю)"), QRect(304, 580, 200, 18));

    // The right column starts past the kerb-mass group, which spans x 8 to 548.
    const int x = 560;
    const int captionWidth = 330;
    addCaptionedEdit(page, QStringLiteral("Масса водителя и пассажира(кг)="), kPersonMass, 1, 75.0, x, 14, captionWidth);
    addCaptionedEdit(page, QStringLiteral("Число мест для сидения ="), kSeats, kIntegerEdit, 25, x, 44, captionWidth);
    addCaptionedEdit(page, QStringLiteral("Масса багажа 1 паасажира(кг)="), kLuggage, 1, 5.0, x, 74, captionWidth);

    QGroupBox* standing = addGroup(page, QStringLiteral("GroupBox_stoya"),
                                   QStringLiteral("Число мест для проезда пассажиров стоя:"), QRect(x, 108, 530, 170));
    addMemo(standing, QStringLiteral("Memo1"), kStandingMemo, QRect(10, 20, 510, 104));
    addCaptionedEdit(standing, QStringLiteral("Что Вы выбрали (чел./м2) ="), kStanding, kIntegerEdit, 6, 10, 136, 316);

    QGroupBox* share = addGroup(page, QStringLiteral("GroupBox_most"), QStringLiteral("Распределение массы:"),
                                QRect(x, 290, 530, 170));
    addMemo(share, QStringLiteral("Memo3"), kAxleShareMemo, QRect(10, 20, 510, 104));
    addCaptionedEdit(share, QStringLiteral("Выбираем коэф-т ="), kAxleShare, 2, 0.70, 10, 136, 316);

    addCaptionedEdit(page, QStringLiteral("Итого - полная масса общая(кг) ="), kGrossMass, 1, 0.0, x, 486, captionWidth);
    // The hint starts at x 894, which is 560 + 330 + 4, the gross-mass edit's left edge.
    addLabel(page, QStringLiteral("(кликните по полю)"), QRect(x + captionWidth + 4, 510, 200, 18));
    addCaptionedEdit(page, QStringLiteral("- полная масса на ведущих колёсах(кг) ="), kAxleMass, 1, 0.0, x, 536,
                     captionWidth);
    // The axle mass may be typed directly; its own click then runs the axle-mass step from the
    // gross mass.
    addLabel(page, QStringLiteral("(можно просто сразу вставить массу если Вы уверены и есть опыт)"),
             QRect(x, 570, 530, 18));
}

void DesignWindow::buildForcePage(QWidget* page)
{
    QGroupBox* bus = addGroup(page, QStringLiteral("GroupBox_BUS"), {}, QRect(8, 8, 540, 236));
    // The sample-bus list; its choice fills the memo below it and the coefficient, height and
    // width edits.
    ComboBox_BUS = addCaptionedList(bus, QStringLiteral("Выберите примерную модель автобуса:"), kBusList, 320);
    addMemo(bus, QStringLiteral("Memo_vybor_BUS"), {}, QRect(10, 64, 520, 160));

    const int captionWidth = 280;
    addCaptionedEdit(page, QStringLiteral("К-т сцепления с дорогой:"), kAdhesion, 3, 0.75, 8, 256, captionWidth);
    addMemo(page, QStringLiteral("Memo2"), kAdhesionMemo, QRect(8, 282, 540, 200));
    // The coefficients, height and width start at zero until a sample bus is chosen or the user
    // types them.
    addCaptionedEdit(page, QStringLiteral("К-т сопротивления воздуха:"), kAirCoefficient, 3, 0.0, 8, 492, captionWidth);
    addCaptionedEdit(page, QStringLiteral("К-т сопротивления качению:"), kRollingCoefficient, 3, 0.0, 8, 520,
                     captionWidth);
    addCaptionedEdit(page, QStringLiteral("Высота автобуса(m)="), kHeight, 3, 0.0, 8, 548, captionWidth);
    addCaptionedEdit(page, QStringLiteral("Ширина автобуса(m)="), kWidth, 3, 0.0, 8, 576, captionWidth);
    addCaptionedEdit(page, QStringLiteral("Лобовая площадь (m2) ="), kArea, 2, 0.0, 8, 604, captionWidth);
    addLabel(page, QStringLiteral("(при изменении ширины и высоты кликните по полю)"), QRect(8, 628, 540, 18));

    const int x = 570;
    const int wide = 330;
    addCaptionedEdit(page, QStringLiteral("Введите скорость для расчёта(км/ч)="), variant_.designSpeedEdit, 1,
                     variant_.designSpeedDefault, x, 16, wide);
    addLabel(page, variant_.gradeCaption, QRect(x, 48, 200, 18));
    // The grade is typed as a whole percent; each change runs the grade step, which writes the
    // degrees into the next edit.
    addEdit(page, kGrade, qualifiedCaption(variant_.gradeCaption, QStringLiteral("%")), kIntegerEdit, 0, x + 204, 46, 60);
    addLabel(page, QStringLiteral("% это"), QRect(x + 270, 48, 50, 18));
    addEdit(page, kGradeDegrees, qualifiedCaption(variant_.gradeCaption, QStringLiteral("град.")), 1, 0.0, x + 324, 46, 70);
    addLabel(page, QStringLiteral("град."), QRect(x + 400, 48, 50, 18));
    addCaptionedEdit(page, QStringLiteral("Введите желаемое ускорение(м/с2)="), kAcceleration, 1, 1.5, x, 76, wide);
    addLabel(page, QStringLiteral("(для безопасности травматизма принято 1,5)"), QRect(x, 100, 500, 18));
    // The forces button; its step computes the five edits below in order, plus the copy on the
    // ratio page where the variant has one.
    addButton(page, QStringLiteral("SpeedButton6"), QStringLiteral("  Расчитать"), QRect(x, 130, 160, 30));

    addCaptionedEdit(page, QStringLiteral("Сила сопротивления воздуха при V (kN) ="), variant_.airForceEdit, 1, 0.0, x,
                     176, wide);
    addCaptionedEdit(page, variant_.gradeForceCaption, variant_.gradeForceEdit, 1, 0.0, x, 206, wide);
    addCaptionedEdit(page, QStringLiteral("Сила сопротивления качению (kN) ="), kRollingForce, 1, 0.0, x, 236, wide);
    addCaptionedEdit(page, QStringLiteral("Сила сопротивления разгону (kN) ="), kAccelerationForce, 1, 0.0, x, 266, wide);
    addCaptionedEdit(page, QStringLiteral("Итого необходимая сила на колёсах(kN) ="), kWheelForce, 1, 0.0, x, 306, wide);
}

void DesignWindow::buildRatioPage(QWidget* page)
{
    QGroupBox* tyre = addGroup(page, QStringLiteral("GroupBox_Shiny"), {}, QRect(8, 8, 540, 200));
    ComboBox_Shiny = addCaptionedList(tyre, QStringLiteral("Выберите размерность шины:"),
                                      kTyreList, 220);
    // This field caption is what whereComputed quotes when it asks for the tyre to be chosen
    // again.
    setFieldCaption(ComboBox_Shiny, QStringLiteral("Размерность шины"));
    // Label_Rdin is rewritten by the tyre choice with the chosen radius.
    addLabel(tyre, QStringLiteral("Rdin="), QRect(250, 36, 200, 18), QStringLiteral("Label_Rdin"));
    addMemo(tyre, kTyreMemo, kTyreMemoLines, QRect(10, 64, 520, 126));

    // Without a split, the ratio group is 40 pixels taller to hold the axle-ratio hints under the
    // found ratio.
    const bool split = !variant_.splitRatios.empty();
    QGroupBox* ratio = addGroup(page, QStringLiteral("GroupBox_Utr"), variant_.ratioGroupCaption,
                                QRect(8, 216, 540, split ? 130 : 170));
    addLabel(ratio, variant_.rpmCaption, QRect(10, 24, 420, 18));
    addEdit(ratio, kDesignRpm, variant_.rpmCaption, 1, variant_.rpmDefault, 434, 22);
    addButton(ratio, QStringLiteral("SpeedButton1"), variant_.ratioButtonCaption, QRect(10, 54, 160, 30));
    addCaptionedEdit(ratio, variant_.ratioCaption, variant_.ratioEdit, 3, 0.0, 190, 58, 100);
    // The hints go under the axle ratio: in the ratio group without a split, or in the split group
    // with one.
    QGroupBox* axleGroup = ratio;
    int hintY = 94;
    if (split) {
        QGroupBox* parts = addGroup(page, QStringLiteral("GroupBox_split"), variant_.splitGroupCaption,
                                    QRect(8, 354, 540, 330));
        addButton(parts, QStringLiteral("SpeedButton2"), QStringLiteral("  Тогда Uм"), QRect(10, 24, 160, 30));
        // The parts are stacked every 28 pixels from y 24, followed by the axle ratio. The
        // hydromechanical window puts its parts at 24 and 52, the axle ratio at 80, and the hints
        // from 108.
        int y = 24;
        for (const DesignRatioEdit& part : variant_.splitRatios) {
            addCaptionedEdit(parts, part.caption, part.edit, 3, part.defaultValue, 190, y, 140);
            y += 28;
        }
        addCaptionedEdit(parts, variant_.axleRatioCaption, variant_.axleRatioEdit, 3, 0.0, 190, y, 140);
        axleGroup = parts;
        hintY = y + 28;
        // The memo starts 44 pixels below the first hint and fills the group to 320 less a margin:
        // with hints from 108 it is 320 - 108 - 52 = 160 high.
        if (!variant_.ratioMemo.isEmpty())
            addMemo(parts, QStringLiteral("Memo4"), variant_.ratioMemo, QRect(10, hintY + 44, 520, 320 - hintY - 52));
    }
    for (const QString& hint : variant_.axleRatioHints) {
        addLabel(axleGroup, hint, QRect(10, hintY, 520, 18));
        hintY += 20;
    }

    QGroupBox* torque = addGroup(page, QStringLiteral("GroupBox_Mdv"), QStringLiteral("Требуемый момент двигателя:"),
                                 QRect(560, 8, 530, 200));
    addCaptionedEdit(torque, variant_.efficiencyCaption, kEfficiency, 3, variant_.efficiencyDefault, 10, 24, 300);
    addButton(torque, QStringLiteral("SpeedButton3"), QStringLiteral("  Найти Mдв и Рдв"), QRect(10, 56, 180, 30));
    addLabel(torque, QStringLiteral("Итого - требуемый момент"), QRect(10, 96, 300, 18));
    // Its caption goes on from the line above it.
    setFieldCaption(addCaptionedEdit(torque, QStringLiteral("на двигателе (Nm) ="), variant_.torqueEdit, 1, 0.0, 10, 114, 300),
                    QStringLiteral("Итого - требуемый момент на двигателе (Nm)"));
    addCaptionedEdit(torque, QStringLiteral("это мощность (KWt) ="), kPower, 1, 0.0, 10, 150, 300);

    // These two edits sit on the page itself, outside the groups, and only when the variant names
    // them.
    if (!variant_.wheelForceCopyEdit.isEmpty())
        addCaptionedEdit(page, QStringLiteral("Необходимая сила на колёсах(kN) ="), variant_.wheelForceCopyEdit, 1, 0.0,
                         560, 620, 330);
    if (!variant_.wheelTorqueEdit.isEmpty())
        addCaptionedEdit(page, QStringLiteral("соответствует моменту на колёсах (N*m) ="), variant_.wheelTorqueEdit, 1,
                         0.0, 560, 650, 330);
}

void DesignWindow::buildReportPage(QWidget* page)
{
    // Built once every edit stands, so that each line prints in its edit's format.
    DesignReportParts report = designReport(variant_, [this](const QString& edit) { return numericEdit(edit)->format(); });
    // The printed result names are kept so that olderResultsText can limit its list to what the
    // report prints.
    reported_ = report.printedResults;
    installReportTab(*this, page, QStringLiteral("Укажите более точную модель автобуса:"), variant_.modelDefault,
                     std::move(report.definition));
    addLabel(page, QStringLiteral("Далее Вы можете произвести проверочный более уточнённый расчёт на кнопке:"),
             QRect(24, 260, 700, 18), QStringLiteral("Label47"));
    // Its picture is set in showEvent, not here.
    Image2 = addLabel(page, {}, QRect(24, 286, 260, 100), QStringLiteral("Image2"));
    addLabel(page, QStringLiteral("на главном окне."), QRect(24, 392, 300, 18), QStringLiteral("Label48"));
}

// Sets the picture only while Image2 has none, so later shows keep the first one, then passes the
// event to the base class.
void DesignWindow::showEvent(QShowEvent* event)
{
    // The main window's buttons have their final captions once it has been shown.
    if (Image2->pixmap().isNull())
        Image2->setPixmap(mainWindowButtonPicture(variant_.checkingWindowButton));
    CalcWindow::showEvent(event);
}

void DesignWindow::bindHandlers()
{
    // N2 connects the catalogue to the page control, which the constructor hid until then.
    connect(N2, &QAction::triggered, this, [this] { runHandler([this] { N2Click(); }); });
    connect(N4, &QAction::triggered, this, [this] { runHandler([this] { N4Click(); }); });

    ComponentTab lists;
    ComponentSelection bus = busSelection();
    bus.afterCopy = [this](ComponentTabHost&) {
        // The area written here is the product the area step writes: its change runs no step.
        const QScopedValueRollback running(areaRunning_, true);
        spSkinNumericEdit_Area_BUSClick();
    };
    ComponentSelection tyre = tyreSelection();
    tyre.afterCopy = [this](ComponentTabHost&) {
        // stepOf finds a tyre step only when the variant names a wheel-torque edit.
        if (stepOf(kTyreList))
            runStep(kTyreList);
        else
            record_->showOlderOutputs();  // the radius the ratio and torque read has changed only now
    };
    // Both selections go to the component tab together with the catalogue, with this window as
    // host.
    lists.selections = {bus, tyre};
    installComponentTab(catalogue_, lists, this);

    // Connects each named edit's click to a member handler, run through runHandler.
    auto onClick = [this](const QStringList& edits, void (DesignWindow::*handler)()) {
        for (const QString& name : edits)
            connect(numericEdit(name), &TspSkinNumericEdit::clicked, this,
                    [this, handler] { runHandler([&] { (this->*handler)(); }); });
    };
    // A click on another field than the mass itself (the luggage, a force) has no say over a mass
    // typed as the mass page invites: only the masses not typed are computed again.
    auto onMassClick = [this](const QStringList& edits, const QString& mass) {
        for (const QString& name : edits)
            connect(numericEdit(name), &TspSkinNumericEdit::clicked, this,
                    [this, mass, elsewhere = name != mass] { runHandler([&] { runStep(mass, elsewhere); }); });
    };
    onMassClick(variant_.kerbMassClicks, kKerbMass);
    onMassClick(variant_.grossMassClicks, kGrossMass);
    onClick({kAxleMass}, &DesignWindow::spSkinNumericEdit_m_mostClick);
    // The hint under the area asks for a click once the height or width changed: a click computes
    // it in every window.
    onClick({kArea}, &DesignWindow::spSkinNumericEdit_Area_BUSClick);
    if (variant_.areaOnTextChange) {
        // The handler writes the area itself; the write changes the value again, and the edit
        // reports that too, so the nested run is skipped.
        connect(numericEdit(kArea), &TspSkinNumericEdit::valueChanged, this, [this] {
            // Also skipped while the bus choice writes the area, since its afterCopy sets the same
            // flag.
            if (areaRunning_)
                return;
            const QScopedValueRollback running(areaRunning_, true);
            // runStepOnTyping greys instead of computing when a field the area reads is emptied or
            // fails its checked value.
            runHandler([this] { runStepOnTyping(kArea); });
        });
    }
    // Each change of the grade runs the grade step through runStepOnTyping.
    connect(numericEdit(kGrade), &TspSkinNumericEdit::valueChanged, this,
            [this] { runHandler([this] { spSkinNumericEdit_uklon_VmaxChange(); }); });

    // SpeedButton2 exists only in a window with a split, so each button is looked up before it is
    // connected.
    for (const auto& [button, handler] : {std::pair{"SpeedButton6", &DesignWindow::SpeedButton6Click},
                                          std::pair{"SpeedButton1", &DesignWindow::SpeedButton1Click},
                                          std::pair{"SpeedButton2", &DesignWindow::SpeedButton2Click},
                                          std::pair{"SpeedButton3", &DesignWindow::SpeedButton3Click}}) {
        const QString name = QString::fromLatin1(button);
        if (findNamedChild<QAbstractButton>(this, name))
            connectButton(this, name, this, [this, handler] { (this->*handler)(); });
    }
}

// ---- access -------------------------------------------------------------------------------------

TspSkinNumericEdit* DesignWindow::numericEdit(const QString& name) const
{
    // An unregistered name throws std::logic_error instead of returning null.
    TspSkinNumericEdit* edit = edits_.value(name, nullptr);
    if (!edit)
        throw std::logic_error("missing numeric edit " + name.toStdString());
    return edit;
}

ResultInputs DesignWindow::readInputs(const DesignResultField& field)
{
    // The field's checks run before any value is read, in the order the field lists them.
    runInputChecks(this, field.checks);
    FieldValues values;
    QStringList from;
    for (const QString& name : field.reads) {
        // kTyreRadius is not an edit, so it has no holder and adds no source.
        if (name == kTyreRadius) {
            // The radius of the tyre the choice located: another tyre of that radius changes nothing.
            values.set(name, query(kTyreQuery).asFloat(kTyreRadius));
            continue;
        }
        const TspSkinNumericEdit* edit = numericEdit(name);
        // A field the running step computes before this one holds what it is about to replace.
        values.set(name, stepFields_.contains(name) ? edit->Value() : fieldValue(edit));
        // The holder of each edit read is recorded as a source of this result through inputs.from
        // below.
        from << record_->holderOf(edit);
    }
    ResultInputs inputs(std::move(values));
    for (const QString& key : std::as_const(from))
        inputs.from(key);
    return inputs;
}

const DesignStep* DesignWindow::stepOf(const QString& control) const
{
    // Linear search. The controls in designSteps are all distinct, so the first match is the only
    // one.
    const auto it = std::find_if(steps_.begin(), steps_.end(), [&](const DesignStep& s) { return s.control == control; });
    return it == steps_.end() ? nullptr : &*it;
}

void DesignWindow::runStep(const QString& control, bool keepTyped)
{
    // Throws for a control that has no step; the greying guard is not yet set, so nothing is
    // greyed.
    const DesignStep* step = stepOf(control);
    if (!step)
        throw std::logic_error("no step of " + control.toStdString());
    // Declared first, so that the greying judges with no step running.
    const auto greying = qScopeGuard([this] { record_->showOlderOutputs(); });
    // A grade or area step whose results this step reads may have to run first. If it runs and
    // does not compute, this step stops here and still greys.
    if (!typedStepsStand(*step))
        return;
    QStringList fields = step->fields;
    // With keepTyped, fields the record holds as typed over are left as typed. A force click on
    // the gross-mass step, with a typed axle mass, recomputes only the gross mass.
    if (keepTyped)
        fields.removeIf([this](const QString& name) { return record_->typedOver(numericEdit(name)); });
    // Nothing is left to compute, so only the greying runs.
    if (fields.isEmpty())
        return;
    // stepFields_ names the running fields while the record computes, so readInputs and the
    // valueChanged handlers can tell a step is running.
    const QScopedValueRollback running(stepFields_, fields);
    record_->run(fields);
}

bool DesignWindow::readsOnlyNumbers(const DesignStep& step) const
{
    // Looks only at reads of the step's own fields that come from outside the step and are not the
    // tyre radius.
    for (const DesignResultField& field : fields_) {
        if (!step.fields.contains(field.edit))
            continue;
        for (const QString& name : field.reads) {
            if (name == kTyreRadius || step.fields.contains(name))
                continue;
            const TspSkinNumericEdit* edit = numericEdit(name);
            // An emptied edit, or one whose checkedValue throws HandlerError, counts as not a
            // number; the error is not passed on.
            if (isEmptied(edit))
                return false;
            try {
                edit->checkedValue();
            } catch (const HandlerError&) {
                return false;
            }
        }
    }
    return true;
}

void DesignWindow::runStepOnTyping(const QString& control)
{
    const DesignStep* step = stepOf(control);
    if (!step)
        throw std::logic_error("no step of " + control.toStdString());
    // The step runs only when each outside read holds a number; otherwise the results are only
    // greyed.
    if (readsOnlyNumbers(*step))
        runStep(control);
    else
        record_->showOlderOutputs();
}

bool DesignWindow::typedStepsStand(const DesignStep& step)
{
    // The grade step, and the area step where the area follows its text, are the steps run by
    // typing rather than by clicking.
    QStringList typed{kGrade};
    if (variant_.areaOnTextChange)
        typed << kArea;
    for (const QString& control : std::as_const(typed)) {
        const DesignStep* earlier = stepOf(control);
        // A step does not check itself.
        if (!earlier || earlier == &step)
            continue;
        // read becomes true if any field of this step reads a field the earlier step computes; for
        // example, the grade and rolling forces read kGradeDegrees from the grade step.
        bool read = false;
        for (const DesignResultField& field : fields_)
            if (step.fields.contains(field.edit))
                for (const QString& name : field.reads)
                    read = read || earlier->fields.contains(name);
        if (!read)
            continue;
        // Its results merely older are named by the record's stop, as every older result is.
        if (readsOnlyNumbers(*earlier))
            continue;
        // Runs the earlier step so that its own fault stops the chain. With the grade emptied, the
        // grade step runs, and unless it computes, the forces step returns without computing.
        const QScopedValueRollback running(stepFields_, earlier->fields);
        if (record_->run(earlier->fields) != Ending::Computed)
            return false;
    }
    return true;
}

QString DesignWindow::whereComputed(const QString& edit) const
{
    // The step that computes the fewest fields besides it keeps most of what the user typed.
    const DesignStep* step = nullptr;
    for (const DesignStep& s : steps_)
        if (s.fields.contains(edit) && (!step || s.fields.size() < step->fields.size()))
            step = &s;
    if (!step)
        return {};
    QString tab;
    const QWidget* control = findNamedChild<QWidget>(this, step->control);
    // The tab is the page that contains the step's control.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(control))
            tab = PageControl1->tabText(i);
    // The wording follows the control's kind: a button is pressed, a list is chosen again, the
    // result's own edit is clicked, and any other edit is changed, such as the grade for the
    // degrees.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return QStringLiteral("нажмите «%1» на закладке «%2»").arg(button->text().trimmed(), tab);
    if (qobject_cast<const QComboBox*>(control))
        return QStringLiteral("выберите заново «%1» на закладке «%2»").arg(fieldCaption(control), tab);
    if (step->control == edit)
        return QStringLiteral("кликните по этому полю на закладке «%1»").arg(tab);
    return QStringLiteral("измените поле «%1» на закладке «%2»").arg(fieldCaption(control), tab);
}

QString DesignWindow::redoText(const QSet<QString>& keys) const
{
    QStringList lines;
    // The lines follow fields_ order and include only keys the record still holds as older.
    for (const DesignResultField& field : fields_)
        if (keys.contains(field.edit) && record_->isOlder(field.edit))
            lines << QStringLiteral("«%1»: %2; %3")
                         .arg(field.caption, record_->describe(field.edit), whereComputed(field.edit));
    if (lines.isEmpty())
        return {};
    lines.prepend(QStringLiteral("Рассчитайте заново:"));
    // The heading goes first, and the lines are joined with carriage returns.
    return lines.join(QLatin1Char('\r'));
}

QSet<QString> DesignWindow::withSources(const QStringList& older) const
{
    // A field that stands was computed from fields that stand: only the others lead further.
    QSet<QString> needed;
    // Depth-first walk from the older keys. A key already seen or not older is dropped, so each
    // older key appears once and standing fields end the walk.
    QStringList pending = older;
    while (!pending.isEmpty()) {
        const QString key = pending.takeLast();
        if (needed.contains(key) || !record_->isOlder(key))
            continue;
        needed.insert(key);
        pending << record_->readFrom(key).values();
    }
    return needed;
}

QString DesignWindow::olderResultsText() const
{
    // Limited to results the report prints, then widened by withSources to the older fields they
    // were computed from.
    QStringList older;
    for (const QString& key : record_->keys())
        if (reported_.contains(key) && record_->isOlder(key))
            older << key;
    return redoText(withSources(older));
}

QString DesignWindow::typedOverText(const QString& key, const QObject* output) const
{
    // One line naming the typed-over result, the control whose caption the record's clause quotes,
    // and where to compute it again.
    const QString line = QStringLiteral("«%1»: %2; %3")
                             .arg(record_->caption(key),
                                  ResultRecord::typedOverClause(fieldCaption(qobject_cast<const QWidget*>(output))),
                                  whereComputed(key));
    return QStringList{QStringLiteral("Рассчитайте заново:"), line}.join(QLatin1Char('\r'));
}

std::optional<QVariant> DesignWindow::readValue(const QString& name) const
{
    // The value from the record's kept reading of that name, or nullopt when the record keeps no
    // reading for it.
    const FieldValues* read = record_->keptReading(name);
    if (!read)
        return std::nullopt;
    return read->value(name);
}

// ---- database -----------------------------------------------------------------------------------

void DesignWindow::N2Click() { catalogue_.connect(PageControl1); }

void DesignWindow::N4Click() { DatabaseBackupCopy(); }

void DesignWindow::FormClose() { MainWindowParkingUp(); }

// ---- steps --------------------------------------------------------------------------------------

void DesignWindow::spSkinNumericEdit_m_snaryajClick() { runStep(kKerbMass); }

void DesignWindow::spSkinNumericEdit_m_polnaYaClick() { runStep(kGrossMass); }

void DesignWindow::spSkinNumericEdit_m_mostClick() { runStep(kAxleMass); }

void DesignWindow::spSkinNumericEdit_Area_BUSClick() { runStep(kArea); }

// The grade handler goes through runStepOnTyping because it fires on each change of the value, not
// on a click.
void DesignWindow::spSkinNumericEdit_uklon_VmaxChange() { runStepOnTyping(kGrade); }

// Each button handler runs the step keyed by the button's own name.
void DesignWindow::SpeedButton6Click() { runStep(QStringLiteral("SpeedButton6")); }

void DesignWindow::SpeedButton1Click() { runStep(QStringLiteral("SpeedButton1")); }

void DesignWindow::SpeedButton2Click() { runStep(QStringLiteral("SpeedButton2")); }

void DesignWindow::SpeedButton3Click() { runStep(QStringLiteral("SpeedButton3")); }

}  // namespace zvk
