#pragma once

#include <QAbstractTransition>
#include <QEvent>

#include <functional>

// Fires on one posted event type, and only while its guard holds.
class QtMaterialSnackbarTransition final : public QAbstractTransition
{
    Q_OBJECT

public:
    QtMaterialSnackbarTransition(QEvent::Type type, std::function<bool()> guard);
    ~QtMaterialSnackbarTransition() override = default;

protected:
    bool eventTest(QEvent *event) override;
    void onTransition(QEvent *event) override;

private:
    Q_DISABLE_COPY(QtMaterialSnackbarTransition)

    const QEvent::Type type;
    const std::function<bool()> guard;
};
