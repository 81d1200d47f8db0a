#pragma once
// The windows of the input forms: one per form of InputForms, shown and
// hidden as the model says, modeless, over the main window.
#include "input/InputForms.h"

#include <QObject>

#include <array>
#include <functional>

class QWidget;

namespace kestro {

class FormWindow;

class InputFormWindows : public QObject {
    Q_OBJECT
public:
    InputFormWindows(InputForms& forms, QWidget* owner);
    ~InputFormWindows() override;

    FormWindow* window(FormKind kind) const { return windows_[static_cast<std::size_t>(kind)]; }
    /// Shows the forms the model shows; fills the fields of the form that
    /// acted and of those the model filled afresh, not half-typed ones elsewhere.
    void sync(const FormWindow* acting = nullptr);

    /// After every button: the main window shows what changed (job list, report).
    std::function<void()> afterCommand;
    /// The engineer chose Cancel in a question of a form: the command stopped.
    std::function<void()> commandStopped;

private:
    void build();
    void run(const FormWindow* acting, const std::function<void()>& action);

    InputForms& forms_;
    QWidget* owner_;
    std::array<FormWindow*, FormKindCount> windows_{};
    std::array<int, FormKindCount> pulledAt_{};
    bool syncing_ = false;
};

} // namespace kestro
