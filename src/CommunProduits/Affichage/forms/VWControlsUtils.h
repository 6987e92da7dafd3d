#pragma once
// The control routines every form calls: giving the focus safely, finding the foreground form,
// scrolling a control into view, the minimum size of a container from its aligned children and
// stacking controls along one side. Alignments are those the containers keep for their children
// (controles/AlignementControle.h, docs/disposition.md).
#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"

#include <QList>

class QObject;
class QWidget;

// SetFocusSiPossible: controles/UtilitairesControles.h (the lists call it too).

// The upper visible modal form above the main form, else the main form (shown or not); without
// a main form, the active modal window, else nil. The z-order cannot be read on every platform:
// the forms are taken in the order they were shown (TVWCustomForm notes itself).
QWidget* GetFichePremierPlan(QWidget* AExclue = nullptr);
// The same, or the application object when that is nil: the owner of forms and dialogs.
QObject* GetFichePremierPlanOuApplication();
// The forms in the order they were shown, the last shown last.
void NoterFicheAffichee(QWidget* AFiche);
void OublierFicheAffichee(QWidget* AFiche);
QList<QWidget*> FichesAffichees();

// Scrolls every scrolling container around the control so that it shows.
void RendreVisibleDansConteneurs(QWidget* AControle);

// The client size the control needs for its visible children (width in X, height in Y).
TPoint CalculerTailleMinimale(QWidget* AControle, bool AAvecConteneursEnfants);
// Stacks the controls along their common side in list order and chains their tab order;
// answers where the stack ends, 0 (nothing changed) for mixed parents or alignments.
int32_t EmpilerControles(const QList<QWidget*>& AControles);
