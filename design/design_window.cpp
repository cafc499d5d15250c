#include "design/design_window.h"

#include "design/design_edit_names.h"
#include "design/design_pictures.h"
#include "design/design_report.h"
#include "formulas/design.h"
#include "platform/dataset.h"
#include "platform/filled_fields.h"
#include "platform/numeric_edit.h"
#include "platform/shell_services.h"
#include "platform/ui_service.h"
#include "reports/report_tab.h"
#include "traction_common/checking_window.h"
#include "traction_common/control_names.h"
#include "traction_common/database_backup.h"
#include "traction_common/page_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>
#include <exception>

namespace zvk {

using namespace design;

namespace {

using Check = InputCheck::Kind;

const std::vector<InputCheck> kKerbMassChecks = {
    {kMassPerPerson, Check::Zero, QStringLiteral("Вы не заполнили поле выбранного из графика.")},
    {kCapacity, Check::Zero, QStringLiteral("Вы не заполнили поле номинальной вместимости.")},
};

const InputCheck kAxleShareCheck = {kAxleShare, Check::Zero,
                                    QStringLiteral("Коэф-т массы на ведущ. мосту не может быть =0.")};

const std::vector<InputCheck> kGrossMassChecks = {
    {kKerbMass, Check::Zero, QStringLiteral("Полная масса неможет быть =0.")},
    {kPersonMass, Check::Zero, QStringLiteral("Масса пассажиров не может быть =0.")},
    {kStanding, Check::Zero, QStringLiteral("Число мест стоя не может быть =0.")},
    kAxleShareCheck,
};

const QStringList kStartLines = {
    QStringLiteral("Просто \"пройдитесь\" по каждой закладке выбирая нужное до 4-й . "),
    QStringLiteral("Можно возвращаться, редактировать выбранное и снова перемещаться по акладкам далее."),
    QStringLiteral("Приятной Вам работы. "),
};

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
    s.copies = {copyCaption(QStringLiteral("Label_Rdin"), {fixedText(QStringLiteral("Rdin= ")),
                                                           columnText(QStringLiteral("R_din_shiny")),
                                                           fixedText(QStringLiteral(" m."))})};
    return s;
}

// The result fields in the window's order, each named as its caption reads, with the control that
// computes it.
std::vector<DesignResultField> resultFields(const DesignVariant& v)
{
    auto named = [](QString caption) {
        while (caption.endsWith(u'=') || caption.endsWith(u' '))
            caption.chop(1);
        return caption;
    };
    const QString forces = QStringLiteral("SpeedButton6");
    std::vector<DesignResultField> fields = {
        {kKerbMass, QStringLiteral("Снаряжённая масса mс (кг)"), kKerbMass},
        {kGrossMass, QStringLiteral("Итого - полная масса общая(кг)"), kGrossMass},
        {kAxleMass, QStringLiteral("полная масса на ведущих колёсах(кг)"), kGrossMass, kAxleMass},
        {kArea, QStringLiteral("Лобовая площадь (m2)"), kArea},
        {kGradeDegrees, QStringLiteral("Уклон (град.)"), kGrade},
        {v.airForceEdit, QStringLiteral("Сила сопротивления воздуха при V (kN)"), forces},
        {v.gradeForceEdit, named(v.gradeForceCaption), forces},
        {kRollingForce, QStringLiteral("Сила сопротивления качению (kN)"), forces},
        {kAccelerationForce, QStringLiteral("Сила сопротивления разгону (kN)"), forces},
        {kWheelForce, QStringLiteral("Итого необходимая сила на колёсах(kN)"), forces},
    };
    if (!v.wheelForceCopyEdit.isEmpty())
        fields.push_back({v.wheelForceCopyEdit, QStringLiteral("Необходимая сила на колёсах(kN)"), forces});
    fields.push_back({v.ratioEdit, named(v.ratioCaption), QStringLiteral("SpeedButton1")});
    if (!v.splitRatios.empty())
        fields.push_back({v.axleRatioEdit, named(v.axleRatioCaption), QStringLiteral("SpeedButton2")});
    fields.push_back({v.torqueEdit, QStringLiteral("Итого - требуемый момент на двигателе (Nm)"), QStringLiteral("SpeedButton3")});
    fields.push_back({kPower, QStringLiteral("это мощность (KWt)"), QStringLiteral("SpeedButton3")});
    if (!v.wheelTorqueEdit.isEmpty())
        fields.push_back({v.wheelTorqueEdit, QStringLiteral("соответствует моменту на колёсах (N*m)"), kTyreList});
    return fields;
}

// A caption with a list under it, at the top of its group.
QComboBox* addCaptionedList(QWidget* group, const QString& caption, const QString& name, int width)
{
    addLabel(group, caption, QRect(10, 14, 400, 18));
    return addComponentList(group, name, QRect(10, 34, width, 22));
}

}  // namespace

// A step: the checks it makes first, then the fields it computes, each with its formula.
struct DesignStep {
    std::vector<InputCheck> checks;
    std::vector<std::pair<QString, std::function<double()>>> results;  // in the order they are written
};

struct DesignStepReads {
    QList<const TspSkinNumericEdit*> fields;  // in the order read
    QStringList older;                        // the results among them that do not stand, as met
};

// The dynamic radius of the tyre the tyre choice located, as a step reads it: what the step
// depends on is the radius, so another tyre of the same radius, or another tyre and back, changes
// no result.
class DesignTyreRadius : public QObject, public RecordedInput {
public:
    DesignTyreRadius(const DataSet& tyres, QObject* parent) : QObject(parent), tyres_(tyres) {}

    double read() const
    {
        ResultRecord::noteRead(this);
        const ResultRecord::Reading aside;  // not the tyre record itself
        return radius();
    }
    QVariant recordedValue() const override
    {
        try {
            return radius();
        } catch (const std::exception&) {
            return {};
        }
    }

private:
    double radius() const { return tyres_.asFloat(QStringLiteral("R_din_shiny")); }

    const DataSet& tyres_;
};

DesignWindow::DesignWindow(const DesignVariant& variant, QWidget* parent)
    : CalcWindow(parent), variant_(variant), catalogue_(this, variant.objectName)
{
    setUpFrame(variant_.objectName, variant_.caption);
    fillBackground(this, kSkyBlue);
    addDatabaseMenus(N1, N2, C1);
    N4 = addBackupAction(C1);
    QWidget* client = addClientArea(1100, 721);
    centreOnScreen(this);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, 1100, 721);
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
    buildStartPage(PageControl1->widget(0));
    buildMassPage(PageControl1->widget(1));
    buildForcePage(PageControl1->widget(2));
    buildRatioPage(PageControl1->widget(3));
    buildReportPage(PageControl1->widget(4));
    PageControl1->setCurrentIndex(0);
    PageControl1->hide();  // only the menu works until the connect command

    record_ = new ResultRecord(this);
    tyreRadius_ = new DesignTyreRadius(query(kTyreQuery), this);
    fields_ = resultFields(variant_);
    for (const DesignResultField& field : fields_) {
        record_->addKey(field.edit, field.caption);
        record_->declareOutput(field.edit, numericEdit(field.edit));
        // A result the user types over is an input from then on. Connected before the handlers,
        // so that the area computed on every change of its text counts as computed.
        connect(numericEdit(field.edit), &TspSkinNumericEdit::valueChanged, this, [this, key = field.edit] {
            if (!ResultRecord::recording())
                record_->forget(key);
        });
    }
    for (int page = 1; page < 4; ++page)
        record_->watch(PageControl1->widget(page));
    connect(record_, &ResultRecord::inputsChanged, this, &DesignWindow::showOlderFields);

    bindHandlers();
}

DesignWindow::~DesignWindow() = default;

// ---- layout -------------------------------------------------------------------------------------

TspSkinNumericEdit* DesignWindow::addEdit(QWidget* parent, const QString& name, const QString& caption, int decimals,
                                          double value, int x, int y, int width)
{
    const bool integer = decimals == kIntegerEdit;
    auto* edit = addNumericEdit(parent, name,
                                integer ? TspSkinNumericEdit::ValueType::Integer : TspSkinNumericEdit::ValueType::Float,
                                integer ? 0 : decimals, QRect(x, y, width, 21), caption);
    edit->setValue(value);
    edits_.insert(name, edit);
    return edit;
}

TspSkinNumericEdit* DesignWindow::addCaptionedEdit(QWidget* parent, const QString& caption, const QString& name,
                                                   int decimals, double value, int x, int y, int captionWidth)
{
    addLabel(parent, caption, QRect(x, y + 2, captionWidth, 18));
    return addEdit(parent, name, caption, decimals, value, x + captionWidth + 4, y);
}

void DesignWindow::buildStartPage(QWidget* page)
{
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
    auto* graph = addLabel(kerb, {}, QRect(10, 22, 520, 330), QStringLiteral("Image1"));
    graph->setPixmap(kerbMassGraph(graph->size()));
    addMemo(kerb, QStringLiteral("Memo5"), kKerbMassMemo, QRect(10, 360, 520, 110));
    addCaptionedEdit(kerb, QStringLiteral("Введите выбранное из графика(кг)="), kMassPerPerson, 1, 140.0, 10, 486, 290);
    addCaptionedEdit(kerb, QStringLiteral("Номинальная вместимость(чел.) ="), kCapacity, kIntegerEdit, 110, 10, 516, 290);
    addCaptionedEdit(kerb, QStringLiteral("тогда    mс="), kKerbMass, 1, 0.04, 10, 556, 290);
    addLabel(kerb, QStringLiteral("(кликните по полю)"), QRect(304, 580, 200, 18));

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
    addLabel(page, QStringLiteral("(кликните по полю)"), QRect(x + captionWidth + 4, 510, 200, 18));
    addCaptionedEdit(page, QStringLiteral("- полная масса на ведущих колёсах(кг) ="), kAxleMass, 1, 0.0, x, 536,
                     captionWidth);
    addLabel(page, QStringLiteral("(можно просто сразу вставить массу если Вы уверены и есть опыт)"),
             QRect(x, 570, 530, 18));
}

void DesignWindow::buildForcePage(QWidget* page)
{
    QGroupBox* bus = addGroup(page, QStringLiteral("GroupBox_BUS"), {}, QRect(8, 8, 540, 236));
    ComboBox_BUS = addCaptionedList(bus, QStringLiteral("Выберите примерную модель автобуса:"), kBusList, 320);
    addMemo(bus, QStringLiteral("Memo_vybor_BUS"), {}, QRect(10, 64, 520, 160));

    const int captionWidth = 280;
    addCaptionedEdit(page, QStringLiteral("К-т сцепления с дорогой:"), kAdhesion, 3, 0.75, 8, 256, captionWidth);
    addMemo(page, QStringLiteral("Memo2"), kAdhesionMemo, QRect(8, 282, 540, 200));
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
    addEdit(page, kGrade, qualifiedCaption(variant_.gradeCaption, QStringLiteral("%")), kIntegerEdit, 0, x + 204, 46, 60);
    addLabel(page, QStringLiteral("% это"), QRect(x + 270, 48, 50, 18));
    addEdit(page, kGradeDegrees, qualifiedCaption(variant_.gradeCaption, QStringLiteral("град.")), 1, 0.0, x + 324, 46, 70);
    addLabel(page, QStringLiteral("град."), QRect(x + 400, 48, 50, 18));
    addCaptionedEdit(page, QStringLiteral("Введите желаемое ускорение(м/с2)="), kAcceleration, 1, 1.5, x, 76, wide);
    addLabel(page, QStringLiteral("(для безопасности травматизма принято 1,5)"), QRect(x, 100, 500, 18));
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
    setFieldCaption(ComboBox_Shiny, QStringLiteral("Размерность шины"));
    addLabel(tyre, QStringLiteral("Rdin="), QRect(250, 36, 200, 18), QStringLiteral("Label_Rdin"));
    addMemo(tyre, kTyreMemo, kTyreMemoLines, QRect(10, 64, 520, 126));

    const bool split = !variant_.splitRatios.empty();
    QGroupBox* ratio = addGroup(page, QStringLiteral("GroupBox_Utr"), variant_.ratioGroupCaption,
                                QRect(8, 216, 540, split ? 130 : 170));
    addLabel(ratio, variant_.rpmCaption, QRect(10, 24, 420, 18));
    addEdit(ratio, kDesignRpm, variant_.rpmCaption, 1, variant_.rpmDefault, 434, 22);
    addButton(ratio, QStringLiteral("SpeedButton1"), variant_.ratioButtonCaption, QRect(10, 54, 160, 30));
    addCaptionedEdit(ratio, variant_.ratioCaption, variant_.ratioEdit, 3, 0.0, 190, 58, 100);
    QGroupBox* axleGroup = ratio;
    int hintY = 94;
    if (split) {
        QGroupBox* parts = addGroup(page, QStringLiteral("GroupBox_split"), variant_.splitGroupCaption,
                                    QRect(8, 354, 540, 330));
        addButton(parts, QStringLiteral("SpeedButton2"), QStringLiteral("  Тогда Uм"), QRect(10, 24, 160, 30));
        int y = 24;
        for (const DesignRatioEdit& part : variant_.splitRatios) {
            addCaptionedEdit(parts, part.caption, part.edit, 3, part.defaultValue, 190, y, 140);
            y += 28;
        }
        addCaptionedEdit(parts, variant_.axleRatioCaption, variant_.axleRatioEdit, 3, 0.0, 190, y, 140);
        axleGroup = parts;
        hintY = y + 28;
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

    if (!variant_.wheelForceCopyEdit.isEmpty())
        addCaptionedEdit(page, QStringLiteral("Необходимая сила на колёсах(kN) ="), variant_.wheelForceCopyEdit, 1, 0.0,
                         560, 620, 330);
    if (!variant_.wheelTorqueEdit.isEmpty())
        addCaptionedEdit(page, QStringLiteral("соответствует моменту на колёсах (N*m) ="), variant_.wheelTorqueEdit, 1,
                         0.0, 560, 650, 330);
}

void DesignWindow::buildReportPage(QWidget* page)
{
    installReportTab(*this, page, QStringLiteral("Укажите более точную модель автобуса:"), variant_.modelDefault,
                     designReport(variant_));
    addLabel(page, QStringLiteral("Далее Вы можете произвести проверочный более уточнённый расчёт на кнопке:"),
             QRect(24, 260, 700, 18), QStringLiteral("Label47"));
    Image2 = addLabel(page, {}, QRect(24, 286, 260, 100), QStringLiteral("Image2"));
    addLabel(page, QStringLiteral("на главном окне."), QRect(24, 392, 300, 18), QStringLiteral("Label48"));
}

void DesignWindow::showEvent(QShowEvent* event)
{
    // The main window's buttons have their final captions once it has been shown.
    if (Image2->pixmap().isNull())
        Image2->setPixmap(mainWindowButtonPicture(variant_.checkingWindowButton));
    CalcWindow::showEvent(event);
}

void DesignWindow::bindHandlers()
{
    connect(N2, &QAction::triggered, this, [this] { runHandler([this] { N2Click(); }); });
    connect(N4, &QAction::triggered, this, [this] { runHandler([this] { N4Click(); }); });

    ComponentTab lists;
    ComponentSelection bus = busSelection();
    bus.afterCopy = [this](ComponentTabHost&) {
        // The area written here is the product the area step writes: its change runs no step.
        const QScopedValueRollback running(areaRunning_, true);
        compute(kArea, &DesignWindow::spSkinNumericEdit_Area_BUSClick);
    };
    ComponentSelection tyre = tyreSelection();
    tyre.afterCopy = [this](ComponentTabHost&) {
        if (variant_.wheelTorqueEdit.isEmpty()) {
            showOlderFields();  // the radius the ratio and torque read has changed only now
            return;
        }
        compute(kTyreList, [this] {
            runStep({{}, {{variant_.wheelTorqueEdit, [this] { return WheelTorque(value(kWheelForce), dynamicRadius()); }}}});
        });
    };
    lists.selections = {bus, tyre};
    installComponentTab(catalogue_, lists, this);

    auto onClick = [this](const QStringList& edits, const QString& computedBy, void (DesignWindow::*handler)()) {
        for (const QString& name : edits)
            connect(numericEdit(name), &TspSkinNumericEdit::clicked, this,
                    [this, computedBy, handler] { runHandler([&] { compute(computedBy, handler); }); });
    };
    onClick(variant_.kerbMassClicks, kKerbMass, &DesignWindow::spSkinNumericEdit_m_snaryajClick);
    onClick(variant_.grossMassClicks, kGrossMass, &DesignWindow::spSkinNumericEdit_m_polnaYaClick);
    // Its own click follows a gross mass the user typed, as the label under the masses invites.
    onClick({kAxleMass}, kAxleMass, &DesignWindow::spSkinNumericEdit_m_mostClick);
    // The hint under the area asks for a click once the height or width changed: a click computes
    // it in every window.
    onClick({kArea}, kArea, &DesignWindow::spSkinNumericEdit_Area_BUSClick);
    if (variant_.areaOnTextChange) {
        // The handler writes the area itself; the write changes the value again, and the edit
        // reports that too, so the nested run is skipped.
        connect(numericEdit(kArea), &TspSkinNumericEdit::valueChanged, this, [this] {
            if (areaRunning_)
                return;
            const QScopedValueRollback running(areaRunning_, true);
            runHandler([this] { compute(kArea, &DesignWindow::spSkinNumericEdit_Area_BUSClick); });
        });
    }
    connect(numericEdit(kGrade), &TspSkinNumericEdit::valueChanged, this,
            [this] { runHandler([this] { compute(kGrade, &DesignWindow::spSkinNumericEdit_uklon_VmaxChange); }); });

    for (const auto& [button, step] : {std::pair{"SpeedButton6", &DesignWindow::SpeedButton6Click},
                                       std::pair{"SpeedButton1", &DesignWindow::SpeedButton1Click},
                                       std::pair{"SpeedButton2", &DesignWindow::SpeedButton2Click},
                                       std::pair{"SpeedButton3", &DesignWindow::SpeedButton3Click}}) {
        const QString name = QString::fromLatin1(button);
        if (findNamedChild<QAbstractButton>(this, name))
            connectButton(this, name, this, [this, name, step] { compute(name, step); });
    }
}

// ---- access -------------------------------------------------------------------------------------

TspSkinNumericEdit* DesignWindow::numericEdit(const QString& name) const
{
    TspSkinNumericEdit* edit = edits_.value(name, nullptr);
    if (!edit)
        throw std::logic_error("missing numeric edit " + name.toStdString());
    return edit;
}

double DesignWindow::value(const QString& edit) const
{
    if (!stepReads_)
        return checkedValue(const_cast<DesignWindow*>(this), edit);
    // Before the step writes, its own fields hold what it is about to replace: not what it reads.
    TspSkinNumericEdit* field = numericEdit(edit);
    if (!stepComputes(edit)) {
        stepReads_->fields.append(field);
        if (const QString holder = record_->olderHolderOf(field); !holder.isEmpty() && !stepReads_->older.contains(holder))
            stepReads_->older << holder;
    }
    return field->Value();
}

void DesignWindow::setValue(const QString& edit, double value) { numericEdit(edit)->setValue(value); }

void DesignWindow::setResult(const QString& edit, const std::function<double()>& formula)
{
    record_->compute(edit, [this, &edit, &formula] { setValue(edit, formula()); });
}

double DesignWindow::dynamicRadius() const { return tyreRadius_->read(); }

double DesignWindow::drivenAxleMass() const { return DrivenAxleMass(value(kGrossMass), value(kAxleShare)); }

bool DesignWindow::stepComputes(const QString& edit) const
{
    return std::any_of(fields_.begin(), fields_.end(), [&](const DesignResultField& f) {
        return f.edit == edit && (f.computedBy == step_ || f.computedAloneBy == step_);
    });
}

void DesignWindow::runStep(const DesignStep& step)
{
    runInputChecks(this, step.checks);
    DesignStepReads reads;
    {
        // The formulas read as they will, with nothing written, noted or shown.
        const QScopedValueRollback reading(stepReads_, &reads);
        const ResultRecord::Reading aside;
        for (const auto& [edit, formula] : step.results) {
            try {
                formula();
            } catch (const std::exception&) {
                // what it reads so far is read; the step itself meets the fault again
            }
        }
    }
    for (const TspSkinNumericEdit* field : std::as_const(reads.fields))
        fieldValue(field);
    if (!reads.older.isEmpty()) {
        stoppedBy_ = reads.older;
        RejectInput(redoText(neededByStep()));
    }
    for (const auto& [edit, formula] : step.results)
        setResult(edit, formula);
}

void DesignWindow::compute(const QString& computedBy, const std::function<void()>& step)
{
    const QScopedValueRollback running(step_, computedBy);
    const QScopedValueRollback stopped(stoppedBy_, QStringList());
    QString why;
    std::exception_ptr ended;
    try {
        step();
    } catch (const InputRejected&) {
        why = ResultRecord::refusedClause(lastShownMessage().second);
        ended = std::current_exception();
    } catch (const std::exception& e) {
        why = ResultRecord::faultClause(QString::fromUtf8(e.what()));
        ended = std::current_exception();
    }
    if (!ended) {
        showOlderFields();
        return;
    }
    // One step computes its fields together: none of them stands when it did not end well.
    for (const DesignResultField& field : fields_) {
        if (!stepComputes(field.edit))
            continue;
        if (!stoppedBy_.isEmpty()) {
            record_->clear(field.edit, stoppedBy_.front());
        } else {
            ResultRecord::Recording failed(*record_, field.edit);
            failed.fail(why);
        }
    }
    showOlderFields();
    std::rethrow_exception(ended);
}

void DesignWindow::compute(const QString& computedBy, void (DesignWindow::*step)())
{
    compute(computedBy, [this, step] { (this->*step)(); });
}

void DesignWindow::showOlderFields()
{
    for (const DesignResultField& field : fields_)
        showAsOlder(numericEdit(field.edit), record_->isOlder(field.edit));
}

QString DesignWindow::whereComputed(const DesignResultField& field) const
{
    const QString& computedBy = field.computedAloneBy.isEmpty() ? field.computedBy : field.computedAloneBy;
    QString tab;
    const QWidget* control = findNamedChild<QWidget>(this, computedBy);
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(control))
            tab = PageControl1->tabText(i);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return QStringLiteral("нажмите «%1» на закладке «%2»").arg(button->text().trimmed(), tab);
    if (qobject_cast<const QComboBox*>(control))
        return QStringLiteral("выберите заново «%1» на закладке «%2»").arg(fieldCaption(control), tab);
    if (computedBy == field.edit)
        return QStringLiteral("кликните по этому полю на закладке «%1»").arg(tab);
    const auto clicked = std::find_if(fields_.begin(), fields_.end(),
                                      [&](const DesignResultField& f) { return f.edit == computedBy; });
    if (clicked != fields_.end())
        return QStringLiteral("кликните по полю «%1» на закладке «%2»").arg(clicked->caption, tab);
    return QStringLiteral("измените поле «%1» на закладке «%2»").arg(fieldCaption(control), tab);
}

QString DesignWindow::redoText(const QSet<QString>& keys) const
{
    QStringList lines;
    for (const DesignResultField& field : fields_)
        if (keys.contains(field.edit) && record_->isOlder(field.edit))
            lines << QStringLiteral("«%1»: %2; %3").arg(field.caption, record_->describe(field.edit), whereComputed(field));
    if (lines.isEmpty())
        return {};
    lines.prepend(QStringLiteral("Рассчитайте заново:"));
    return lines.join(QLatin1Char('\r'));
}

QSet<QString> DesignWindow::neededByStep() const
{
    QSet<QString> own;
    QStringList pending;
    for (const DesignResultField& field : fields_)
        if (stepComputes(field.edit)) {
            own.insert(field.edit);
            pending << field.edit;
        }
    // Of what the step reads only the fields that stopped it do not stand; what its fields read
    // when last computed the record keeps.
    pending << stoppedBy_;
    // A field that stands was computed from fields that stand: only the others lead further.
    QSet<QString> seen;
    QSet<QString> needed;
    while (!pending.isEmpty()) {
        const QString key = pending.takeLast();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const bool mine = own.contains(key);
        if (!mine && !record_->isOlder(key))
            continue;
        if (!mine)
            needed.insert(key);
        pending << record_->readFrom(key).values();
    }
    return needed;
}

QString DesignWindow::olderResultsText() const
{
    QSet<QString> every;
    for (const DesignResultField& field : fields_)
        every.insert(field.edit);
    return redoText(every);
}

// ---- database -----------------------------------------------------------------------------------

void DesignWindow::N2Click() { catalogue_.connect(PageControl1); }

void DesignWindow::N4Click() { DatabaseBackupCopy(); }

void DesignWindow::FormClose() { MainWindowParkingUp(); }

// ---- masses, area, grade ------------------------------------------------------------------------

void DesignWindow::spSkinNumericEdit_m_snaryajClick()
{
    runStep({kKerbMassChecks, {{kKerbMass, [this] { return KerbMass(value(kMassPerPerson), value(kCapacity)); }}}});
}

void DesignWindow::spSkinNumericEdit_m_polnaYaClick()
{
    runStep({kGrossMassChecks,
             {{kGrossMass,
               [this] {
                   return GrossMass(value(kKerbMass), value(kPersonMass), value(kSeats), value(kStanding),
                                    value(kLuggage));
               }},
              {kAxleMass, [this] { return drivenAxleMass(); }}}});
}

void DesignWindow::spSkinNumericEdit_m_mostClick()
{
    runStep({{kAxleShareCheck}, {{kAxleMass, [this] { return drivenAxleMass(); }}}});
}

void DesignWindow::spSkinNumericEdit_Area_BUSClick()
{
    runStep({{}, {{kArea, [this] { return FrontalArea(value(kHeight), value(kWidth)); }}}});
}

void DesignWindow::spSkinNumericEdit_uklon_VmaxChange()
{
    runStep({{}, {{kGradeDegrees, [this] { return GradeDegrees(value(kGrade)); }}}});
}

// ---- forces, ratios, torque ---------------------------------------------------------------------

void DesignWindow::SpeedButton6Click()
{
    DesignStep step{{
                        {variant_.designSpeedEdit, Check::Zero, variant_.zeroSpeedMessage},
                        {kAcceleration, Check::Zero, QStringLiteral("Введите желаемое ускорение(м/с2)")},
                        {kGrossMass, Check::Zero, QStringLiteral("Вы не посчитали полную массу на закладке 1.")},
                        {kBusList, Check::NoSelection, QStringLiteral("Вы не выбрали примерную модель автобуса.")},
                    },
                    {
                        {variant_.airForceEdit,
                         [this] {
                             return AirResistanceForce(value(kAirCoefficient), value(kArea),
                                                       value(variant_.designSpeedEdit));
                         }},
                        {variant_.gradeForceEdit,
                         [this] { return GradeResistanceForce(value(kGrossMass), value(kGradeDegrees)); }},
                        {kRollingForce,
                         [this] {
                             return RollingResistanceForce(value(kRollingCoefficient), value(kGrossMass),
                                                           value(kGradeDegrees));
                         }},
                        {kAccelerationForce,
                         [this] { return AccelerationResistanceForce(value(kGrossMass), value(kAcceleration)); }},
                        {kWheelForce,
                         [this] {
                             return RequiredWheelForce(value(variant_.airForceEdit), value(variant_.gradeForceEdit),
                                                       value(kRollingForce), value(kAccelerationForce));
                         }},
                    }};
    if (!variant_.wheelForceCopyEdit.isEmpty())
        step.results.push_back({variant_.wheelForceCopyEdit, [this] { return value(kWheelForce); }});
    runStep(step);
}

void DesignWindow::SpeedButton1Click()
{
    runStep({{{kTyreList, Check::NoSelection, QStringLiteral("Вы не выбрали шину.")}},
             {{variant_.ratioEdit, [this] {
                   return OverallRatio(value(kDesignRpm), dynamicRadius(), value(variant_.designSpeedEdit));
               }}}});
}

void DesignWindow::SpeedButton2Click()
{
    runStep({{},
             {{variant_.axleRatioEdit, [this] {
                   std::vector<double> chosen;
                   for (const DesignRatioEdit& part : variant_.splitRatios)
                       chosen.push_back(value(part.edit));
                   return SplitAxleRatio(value(variant_.ratioEdit), chosen);
               }}}});
}

void DesignWindow::SpeedButton3Click()
{
    DesignStep step{{
                        {kEfficiency, Check::Zero, QStringLiteral("Введите КПД трансмиссии.")},
                        {kWheelForce, Check::Zero, QStringLiteral("Вы не посчитали силу на колёсах.")},
                        {kTyreList, Check::NoSelection, QStringLiteral("Вы не выбрали шины.")},
                    },
                    {
                        {variant_.torqueEdit,
                         [this] {
                             std::vector<double> ratios;
                             for (const DesignRatioEdit& r : variant_.torqueRatios)
                                 ratios.push_back(value(r.edit));
                             return RequiredEngineTorque(value(kWheelForce), dynamicRadius(), ratios,
                                                         value(kEfficiency));
                         }},
                        {kPower, [this] { return RequiredEnginePower(value(variant_.torqueEdit), value(kDesignRpm)); }},
                    }};
    for (const DesignRatioEdit& r : variant_.torqueRatios)
        if (!r.zeroMessage.isEmpty())
            step.checks.push_back({r.edit, Check::Zero, r.zeroMessage});
    runStep(step);
}

}  // namespace zvk
