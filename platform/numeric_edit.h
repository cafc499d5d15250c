#pragma once
// The numeric edit of every calculation window. Code sets a full-precision Value and the text
// shows it rounded to Decimals; the text the user types is read with the locale's separator
// and counts at once. Checks that compare Text() with "0" see the form's text, a "0" the user
// typed, or the formatted value ("0,0"), exactly as shown.
#include <QLineEdit>

class TspSkinNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class ValueType { Float, Integer };

    // Text "0", value 0, float with 2 decimals, no bounds.
    explicit TspSkinNumericEdit(QWidget* parent = nullptr);
    TspSkinNumericEdit(ValueType type, int decimals, QWidget* parent = nullptr);

    double Value() const { return value_; }
    // Keeps the double as given (an integer edit keeps it rounded half to even), clamped to
    // [MinValue, MaxValue] when the two differ; the text shows it with the edit's decimals.
    void setValue(double value);

    // Shows the text as given and reads it: text that is not a number of the edit's type
    // (empty, a fraction in an integer edit, the other separator) gives Value 0.
    void setText(const QString& text);
    QString Text() const { return text(); }

    ValueType valueType() const { return type_; }
    void setValueType(ValueType type);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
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

private:
    double accept(double value) const;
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
