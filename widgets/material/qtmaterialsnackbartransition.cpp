#include "qtmaterialsnackbartransition.h"

#include <utility>

QtMaterialSnackbarTransition::QtMaterialSnackbarTransition(QEvent::Type type, std::function<bool()> guard)
    : type(type)
    , guard(std::move(guard))
{
}

bool QtMaterialSnackbarTransition::eventTest(QEvent *event)
{
    return event->type() == type && guard();
}

void QtMaterialSnackbarTransition::onTransition(QEvent *)
{
}
