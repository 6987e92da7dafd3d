#pragma once
// Per-user settings kept in the registry below one root per product and version: free session
// values and the placement of each form, so that a form reopens where the user left it.
//
// Before InitialiserRegistreUtilisateur every operation does nothing and reads give nothing.
// Registry failures are silent.
#include "application/identite/InformationApplication.h"
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class QScreen;
class QWidget;

// The root becomes Software\Velloria Works\<AProduit>\<the version's first two numbers>\.
void InitialiserRegistreUtilisateur(const QString& AProduit, const TypeVersion& AVersion);
void InitialiserRegistreUtilisateurDepuisInformation(IInformationApplication* AInformation);
// The root, empty before initialisation.
QString RacineRegistreUtilisateur();

void EcrireValeurSession(const QString& ANom, const QString& AValeur);
// Empty when the value cannot be read.
QString LireValeurSession(const QString& ANom);

struct TypePlacementFiche
{
    QRect Rect;                  // the normal (restored) rectangle
    bool Maximise = false;
    QScreen* Moniteur = nullptr; // the screen holding the rectangle's top-left corner, if any
};

// Key: root + "Windows" + one level per element of AChemin; value: the form's class name and
// ASuffixe; data "maximised;top;left;bottom;right" (the normal rectangle of a maximised form).
void EnregistrerPlacementFiche(QWidget* AFiche, const QStringList& AChemin, const QString& ASuffixe);
// False when there is no value or it is not five integers (the first may be a Boolean word), or
// when its rectangle is empty or reversed.
bool LirePlacementFiche(QWidget* AFiche, const QStringList& AChemin, const QString& ASuffixe,
                        TypePlacementFiche& APlacement);
// The stored text of a placement; false as LirePlacementFiche.
bool AnalyserPlacementFiche(const QString& AValeur, QRect& ARect, bool& AMaximise);
// Puts the form where it was left. A form without a usable placement, or whose placement is no
// longer on a screen, is centred: AMode 1 with its own size on the main form's screen; AMode 2
// with 80 % of the primary screen's work area.
void RestaurerPlacementFiche(QWidget* AFiche, const QStringList& AChemin, const QString& ASuffixe, uint8_t AMode);
// Sizes ARect (AMode 1: the form's size; 2: 80 % of the work area; any other mode changes
// nothing) and centres it in AMoniteur's work area.
void CentrerFicheSurMoniteur(QRect& ARect, QScreen* AMoniteur, QWidget* AFiche, uint8_t AMode);

// The key and value name of a form's placement (tests and tools).
QString ClefPlacementFiche(const QStringList& AChemin);
QString NomValeurPlacementFiche(QWidget* AFiche, const QString& ASuffixe);
