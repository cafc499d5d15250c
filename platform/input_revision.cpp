/*
 * Keeps one window's counter of input changes and a snapshot of what each watched widget holds.
 * watch records each numeric edit, combo box, line edit and checkable button below a root with its
 * current value from heldBy, and connects its change signal to onWidgetChanged, which compares
 * against the snapshot so only a real difference counts. Under a held Quiet the snapshot still
 * follows the widget, but the counter stays and writtenQuietly is emitted instead. sync catches
 * changes made with signals blocked.
 */
#include "platform/input_revision.h"

#include "platform/numeric_edit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace zvk {

namespace {

// What a watched widget holds, as far as a calculation can read it.
QVariant heldBy(QWidget* widget)
{
    // Value and emptiness are compared together, so emptying an edit that held 0 still counts as a
    // change although the value stays 0.
    if (auto* edit = qobject_cast<TspSkinNumericEdit*>(widget))
        return QVariantList{edit->Value(), edit->text().trimmed().isEmpty()};
    // A combo box counts a change of its index or of its shown text.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return QVariantList{combo->currentIndex(), combo->currentText()};
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isChecked();
    return {};
}

}  // namespace

InputRevision::InputRevision(QObject* parent) : QObject(parent) {}

void InputRevision::bump()
{
    if (isQuiet())
        return;
    ++revision_;
    emit changed();
}

void InputRevision::ignore(QWidget* subtree)
{
    if (subtree)
        ignored_.append(subtree);
}

bool InputRevision::ignored(const QWidget* widget) const
{
    // Subtrees already destroyed are skipped through the QPointer check.
    for (const QPointer<QWidget>& subtree : ignored_)
        if (subtree && (subtree == widget || subtree->isAncestorOf(widget)))
            return true;
    return false;
}

void InputRevision::watch(QWidget* root)
{
    if (!root)
        return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (held_.contains(w) || ignored(w))
            continue;
        const QVariant now = heldBy(w);
        if (!now.isValid())
            continue;
        // Plain push buttons are not watched; only checkable ones hold a state.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->isCheckable())
            continue;
        held_.insert(w, now);
        auto report = [this, w] { onWidgetChanged(w, heldBy(w)); };
        if (auto* edit = qobject_cast<TspSkinNumericEdit*>(w))
            connect(edit, &TspSkinNumericEdit::valueChanged, this, report);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::currentIndexChanged, this, report);
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            connect(line, &QLineEdit::textChanged, this, report);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            connect(button, &QAbstractButton::toggled, this, report);
        // The entry is removed when the widget is destroyed, so sync stops reading it.
        connect(w, &QObject::destroyed, this, [this, w] { held_.remove(w); });
    }
}

void InputRevision::sync()
{
    bool moved = false;
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        const QVariant now = heldBy(it.key());
        // Every moved widget's snapshot is updated and several moves count as one bump; under a
        // Quiet bump counts nothing, but the snapshots are still taken.
        if (*it != now) {
            *it = now;
            moved = true;
        }
    }
    if (moved)
        bump();
}

void InputRevision::onWidgetChanged(QWidget* widget, const QVariant& now)
{
    auto it = held_.find(widget);
    // A forgotten widget, or a signal that brings an unchanged value (a combo box set to its
    // current index), is ignored.
    if (it == held_.end() || *it == now)
        return;
    *it = now;
    if (isQuiet())
        emit writtenQuietly(widget);
    else {
        bump();
        emit inputChanged(widget);
    }
}

void InputRevision::forget(QWidget* widget)
{
    // Disconnects every connection from the widget to this revision, the destroyed handler
    // included.
    if (held_.remove(widget))
        disconnect(widget, nullptr, this, nullptr);
}

}  // namespace zvk
