#pragma once
// The numeric edit of every calculation window. Code sets a full-precision Value and the text
// shows it rounded to Decimals; the text the user types counts at once. Checks that compare
// Text() with "0" see the form's text, a "0" the user typed, or the formatted value ("0,0"),
// exactly as shown.
//
// The user types numbers only: digits, one leading minus and, in a float edit, one decimal
// separator, "." and "," alike whatever the locale, and in a float edit an exponent ("1e3");
// any other keystroke is dropped; an input method's commit of one character is a keystroke.
// An integer edit drops a separator or an exponent letter aloud, naming its field: the digits typed
// after it would otherwise make another number.
// A text that arrives at once (a paste, a drop, an input method's commit of several characters)
// is one number or refused whole, the edit keeping what it had: blanks around it are dropped,
// "-", "−" and "–" are a minus, and the text it makes must read as one number of the edit's type
// within its bounds. An integer edit takes no fraction; an exponent there shows as the digits
// it means, and comes only as the whole text. Keystrokes that would leave digits whose value the
// edit cannot hold (not finite) are refused whole. Text set by code is taken as given. The
// text is always read by one rule (zvk::TryTypedStrToFloat, whole numbers for an integer
// edit), by Value and checkedValue alike.
#include "formulas/number_format.h"
#include "platform/record/recorded_input.h"

#include <QLineEdit>
#include <optional>

class TspSkinNumericEdit : public QLineEdit, public zvk::RecordedInput {
    Q_OBJECT
public:
    enum class ValueType { Float, Integer };

    // Text "0", value 0, float with 2 decimals, no bounds.
    explicit TspSkinNumericEdit(QWidget* parent = nullptr);
    TspSkinNumericEdit(ValueType type, int decimals, QWidget* parent = nullptr);

    // What a result left in it: the value, and whether it was emptied.
    QVariant recordedValue() const override { return QVariantList{value_, text().trimmed().isEmpty()}; }
    quint64 revision() const override { return revision_; }

    double Value() const
    {
        noteRead();
        return value_;
    }
    // Keeps the double as given (an integer edit keeps it rounded half to even), clamped to
    // [minimum, maximum] when the two differ; the text shows it with the edit's decimals.
    void setValue(double value);

    // Shows the text as given and reads it: text that is not a number of the edit's type
    // (empty, a lone "-", a fraction in an integer edit) gives Value 0.
    void setText(const QString& text);
    QString Text() const { return text(); }
    // Value, once the text has passed its conversion: text that is no number of the edit's type
    // throws the conversion error ("'' is not a valid floating point value" and the like).
    double checkedValue() const;

    // The text setValue(value) would show.
    QString textFor(double value) const { return valueText(accept(value)); }
    // A value printed as this edit prints it: its own text while it holds that value (so an
    // untouched "0" stays "0"), else the text setValue would show.
    QString printedText(double value) const
    {
        return value == value_ && !text().trimmed().isEmpty() ? text() : textFor(value);
    }

    ValueType valueType() const { return type_; }
    // How it shows a number: its decimals, or whole for an integer edit.
    zvk::NumberFormat format() const;
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    void setMinValue(double value);
    void setMaxValue(double value);

signals:
    // Every change of the text, typed or set, and a set value that keeps the same text.
    void valueChanged(double value);
    // A left-button click on the edit; where something listens (a field whose click computes),
    // also Return, Enter or Space while it has the focus.
    void clicked();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The part of keystrokes `inserted` that can stand in a number where they replace `length`
    // characters from `from` of `current`.
    QString typeable(const QString& current, const QString& inserted, qsizetype from, qsizetype length) const;
    // What a text that arrives at once (paste, drop, an input method's commit of several
    // characters) inserts there: the one number it is, in the edit's form and bounds, with the
    // resulting text one number as well; nullopt when it is refused whole.
    std::optional<QString> pastedPart(const QString& current, const QString& inserted, qsizetype from,
                                      qsizetype length) const;
    // typeable for keystrokes where the caret stands, replacing the selection.
    QString typeableAtCaret(const QString& inserted) const;
    qsizetype caretFrom() const;
    // Inserts the typeable part of keystrokes at the cursor, replacing the selection.
    void insertTyped(const QString& inserted);
    // An integer edit says why it drops a separator or an exponent letter among keystrokes.
    void refuseFractionAloud(const QString& typed) const;
    // Inserts what a pasted text inserts (pastedPart) at the cursor, replacing the selection.
    void insertPasted(const QString& pasted);
    void pasteTyped();
    double accept(double value) const;
    // The text as a number of the edit's type, before bounds; nullopt for text that is none.
    std::optional<double> number(const QString& text) const;
    double readText(const QString& text) const;
    QString valueText(double value) const;
    void onTextChanged(const QString& text);
    void refresh();

    double value_ = 0.0;
    ValueType type_ = ValueType::Float;
    int decimals_ = 2;
    double min_ = 0.0;
    double max_ = 0.0;
    bool showsValue_ = false;   // the text was produced from value_, not typed or set as text
    quint64 revision_ = 0;      // counts writes, for a run to tell what it wrote
    bool settingText_ = false;  // the text change comes from setValue
};
