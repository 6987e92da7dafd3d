#pragma once
// Small window utilities that the skinned controls and the developer tools share: the width of
// a text, a control's rectangle on the screen, its debug outline, and the tests the control-
// structure spy runs on controls.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"

#include <QString>

class QObject;
class QWidget;
class TObject;

class TVWRetaillageObjet
{
public:
    TVWRetaillageObjet() = delete;
    // The width of the text in pixels for that font, at the screen's resolution.
    static int32_t LargeurTexteSelonPolice(const TFont& AFont, const QString& ATexte);
};

// Gives the control the focus when it can take it (its window exists, it is not being
// destroyed, it and its parents are shown and enabled); answers whether it has it afterwards.
bool SetFocusSiPossible(QWidget* AControle);

// The control's bounds on the screen; for a control without parent, its bounds as they are.
TRect RectEcranControle(const QWidget* AControle);

// Options of the debug outline, combined.
namespace OptionsContour {
constexpr int32_t NomEtClasse = 1;     // "name: class"
constexpr int32_t Position = 2;        // ", Left: .., Top: .., Width: .., Height: .."
constexpr int32_t FeuillesSeules = 4;  // no text on a control that has children
} // namespace OptionsContour

// A dotted outline of the control's client rectangle, with its name, class and place.
void TracerContourControle(TCanvas& ACanvas, const QWidget* AControle, int32_t AOptions, TAlignment AHorz,
                           TVerticalAlignment AVert);

// The class name, then " > " and each ancestor up to the one named AClassName (not included)
// or to the root. A widget that is not one of ours answers with Qt's class names.
QString ChaineClasses(const TObject* AObjet, const QString& AClassName);
QString ChaineClasses(const QObject* AObjet, const QString& AClassName);

// Qt draws a widget only when it and all its ancestors are shown.
bool EstVisibleALEcran(const QWidget* AControle);
// Qt keeps one enabled flag per widget, so only the visibility can disagree: shown by its own
// flag but hidden on the screen by an ancestor. False for a control never created.
bool EtatFenetreIncoherent(const QWidget* AControle);
// The client rectangle on the screen, as large as the scrolled content when scroll bars show;
// false with an empty rectangle when the control is not on the screen.
bool RectEcranClient(const QWidget* AControle, TRect& ARect);
// True when the control's rectangle on the screen is not inside its parent's client rectangle.
bool EstHorsDuParent(const QWidget* AControle);
