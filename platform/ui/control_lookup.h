#pragma once
// A control below a window by object name, as QObject::findChild finds it, remembered per window
// and type: a tab that asks for the same control for every row walks the widget tree once. A
// remembered control is checked at every use; one that was deleted, renamed or moved out from
// under the window is looked up again. For the GUI thread.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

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

// A control below root by object name; std::logic_error when absent or of another type.
template <class T>
T* requireControl(const QWidget* root, const QString& name)
{
    T* control = findNamedChild<T>(root, name);
    if (!control)
        throw std::logic_error("missing control " + name.toStdString());
    return control;
}

// Runs `handler` as one event handler (runHandler) when the named button below root is clicked;
// the connection lives as long as `owner`.
void connectButton(QWidget* root, const QString& name, QObject* owner, std::function<void()> handler);

}  // namespace zvk
