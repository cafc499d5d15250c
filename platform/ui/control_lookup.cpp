/*
 * Remembers, per window, the controls already found by name and type, so findNamedChild walks the
 * widget tree only when it misses. A static hash maps each window to its own hash from
 * (meta-object, name) to a guarded pointer. rememberChild fills it after a lookup, and
 * rememberedChild answers from it. connectButton uses requireControl to tie a named button's
 * clicks to a handler.
 */
#include "platform/ui/control_lookup.h"

#include "platform/ui/ui_service.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>

#include <utility>

namespace zvk::detail {

namespace {

using Key = std::pair<const QMetaObject*, QString>;
using Remembered = QHash<Key, QPointer<QObject>>;

// One entry per window that was asked; dropped when the window goes.
QHash<const QObject*, Remembered>& rememberedByRoot()
{
    static QHash<const QObject*, Remembered> roots;
    return roots;
}

bool isBelow(const QObject* object, const QObject* root)
{
    for (const QObject* p = object->parent(); p; p = p->parent()) {
        if (p == root)
            return true;
    }
    return false;
}

}  // namespace

QObject* rememberedChild(const QObject* root, const QString& name, const QMetaObject& type)
{
    const auto& roots = rememberedByRoot();
    const auto rootIt = roots.constFind(root);
    if (rootIt == roots.constEnd())
        return nullptr;
    const auto it = rootIt->constFind(Key{&type, name});
    if (it == rootIt->constEnd())
        return nullptr;
    QObject* known = it->data();
    // A QPointer reads null once its control is deleted, and the name and parent checks catch one
    // that was renamed or moved. In any of these cases the answer is nullptr, which sends
    // findNamedChild back to findChild.
    return known && known->objectName() == name && isBelow(known, root) ? known : nullptr;
}

void rememberChild(const QObject* root, const QString& name, const QMetaObject& type, QObject* control)
{
    auto& roots = rememberedByRoot();
    auto rootIt = roots.find(root);
    if (rootIt == roots.end()) {
        // A miss on a window that has no entry yet stores nothing, so that window gets neither an
        // entry nor a destroyed connection.
        if (!control)
            return;
        rootIt = roots.insert(root, {});
        // Connected once, when the window's entry is made, and the entry is removed by pointer
        // value.
        QObject::connect(root, &QObject::destroyed, [root] { rememberedByRoot().remove(root); });
    }
    if (control)
        rootIt->insert(Key{&type, name}, control);
    else
        rootIt->remove(Key{&type, name});
}

}  // namespace zvk::detail

namespace zvk {

void connectButton(QWidget* root, const QString& name, QObject* owner, std::function<void()> handler)
{
    auto* button = requireControl<QAbstractButton>(root, name);
    // Clicks before owner is destroyed go through runHandler.
    QObject::connect(button, &QAbstractButton::clicked, owner, [handler = std::move(handler)] { runHandler(handler); });
}

}  // namespace zvk
