#pragma once
// A control below a window by object name, as QObject::findChild finds it, remembered per window
// and type: a tab that asks for the same control for every row walks the widget tree once. A
// remembered control is checked at every use; one that was deleted, renamed or moved out from
// under the window is looked up again. For the GUI thread.
#include <QMetaObject>
#include <QObject>
#include <QString>

namespace zvk {

namespace detail {
// The control remembered for the name and type, when it still has that name below root.
QObject* rememberedChild(const QObject* root, const QString& name, const QMetaObject& type);
void rememberChild(const QObject* root, const QString& name, const QMetaObject& type, QObject* control);
}  // namespace detail

template <class T>
T* findNamedChild(const QObject* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (QObject* known = detail::rememberedChild(root, name, T::staticMetaObject))
        return static_cast<T*>(known);
    T* found = root->findChild<T*>(name);
    detail::rememberChild(root, name, T::staticMetaObject, found);
    return found;
}

}  // namespace zvk
