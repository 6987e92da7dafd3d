#pragma once
// Controls are placed by their parent (docs/disposition.md): a control that sizes itself to
// its content tells the layout through its size hint, and moves or resizes itself only where
// no layout places it.
class QWidget;

// True when a layout of the widget's parent, or one nested in it, holds the widget.
bool EstPlaceParLayout(const QWidget* AControle);
