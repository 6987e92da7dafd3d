#pragma once
// Controls are placed by their parent's Qt layouts (docs/disposition.md): a control that sizes
// itself to its content tells the layout through its size hint, and moves or resizes itself
// only where no layout places it.
#include "core/Methode.h"

#include <Qt>
#include <cstdint>

class QMouseEvent;
class QObject;
class QWidget;

// True when a layout of the widget's parent, or one nested in it, holds the widget.
bool EstPlaceParLayout(const QWidget* AControle);

// The mouse events the controls publish: sender, button, modifiers, point in the control.
using TMouseEvent = TMethode<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)>;
using TEvenementClic = TMethode<void(QObject*)>;
void DeclencherSouris(const TMouseEvent& AEvenement, QObject* AEmetteur, const QMouseEvent* ASouris);
