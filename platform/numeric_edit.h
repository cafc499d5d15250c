#pragma once
// The numeric edit of every calculation window. Code sets a full-precision Value and the text
// shows it rounded to Decimals; the text the user types counts at once. Checks that compare
// Text() with "0" see the form's text, a "0" the user typed, or the formatted value ("0,0"),
// exactly as shown.
//
// The user types numbers only: digits, one leading minus and, in a float edit, one decimal
// separator, "." and "," alike whatever the locale, and in a float edit an exponent ("1e3");
// any other keystroke is dropped. A paste or a drop is one number: a text with an exponent is
// taken as the number it means (in an integer edit as its digits) or refused whole, a text with
// a separator is refused whole by an integer edit, and of any other text only what could have
// been typed is kept; an insertion that would leave digits whose value the edit cannot hold
// (not finite) is refused whole. Text set by code is taken as given. The
// text is always read by one rule (zvk::TryTypedStrToFloat, whole numbers for an integer
// edit), by Value and checkedValue alike.
#include <QLineEdit>
#include <optional>

class TspSkinNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class ValueType { Float, Integer };

    // Text "0", value 0, float with 2 decimals, no bounds.
    explicit TspSkinNumericEdit(QWidget* parent = nullptr);
    TspSkinNumericEdit(ValueType type, int decimals, QWidget* parent = nullptr);

    double Value() const { return value_; }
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

    ValueType valueType() const { return type_; }
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    void setMinValue(double value);
    void setMaxValue(double value);

signals:
    // Every change of the text, typed or set, and a set value that keeps the same text.
    void valueChanged(double value);
    // A left-button click on the edit.
    void clicked();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The part of `inserted` that can stand in a number where it replaces `length` characters
    // from `from` of the current text; keystrokes may type an exponent in a float edit.
    QString typeable(const QString& inserted, qsizetype from, qsizetype length, bool keystrokes) const;
    // What a pasted or dropped text inserts there: the number it means, or the typeable part of
    // a text without an exponent; nullopt when it is refused whole.
    std::optional<QString> pastedPart(const QString& inserted, qsizetype from, qsizetype length) const;
    // typeable for keystrokes where the caret stands, replacing the selection.
    QString typeableAtCaret(const QString& inserted) const;
    qsizetype caretFrom() const;
    // Inserts the typeable part of keystrokes at the cursor, replacing the selection.
    void insertTyped(const QString& inserted);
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
    bool settingText_ = false;  // the text change comes from setValue
};
