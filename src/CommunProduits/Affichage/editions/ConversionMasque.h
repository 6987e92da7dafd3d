#pragma once
// Edit masks as the forms write them ("!99 99 99 99 99 99;0;–": the mask, whether literals are
// kept in the text, the blank character) turned into Qt input masks, and the text of a masked
// field read and written by their rules.
//
// In the forms' masks "0" is a required digit and "9" an optional one (the reverse of Qt's), "L"
// "l" letters, "A" "a" letters or digits, "C" "c" any character, "#" a digit or sign, "\" makes
// the next character literal, ":" and "/" are the locale's time and date separators, "_" a blank,
// ">" "<" "<>" the case, and "!" puts the optional characters first (a text shorter than the
// field is written from the right).
#include <QChar>
#include <QList>
#include <QString>

struct TMasqueSaisie
{
    QString MasqueQt;               // for QLineEdit::setInputMask, blank included
    bool    SauverLitteraux = true;
    QChar   Blanc = QLatin1Char('_');
    bool    BlancsEnTete = false;   // "!"
    // One entry per position of the shown text: true for a typed character, false for a literal.
    QList<bool> Saisie;
    QString Litteraux;              // the literal of each position (blank for typed ones)

    bool EstVide() const { return MasqueQt.isEmpty(); }
    qsizetype NbSaisies() const { return Saisie.count(true); }
    // The text the field holds, from what it shows: literals and blanks when literals are kept,
    // else the typed characters alone.
    QString TexteDepuisAffichage(const QString& AAffiche) const;
    // What the field shows for a text: literals kept: the text as it is; else its characters in
    // the typed positions, from the right with "!", the others blank.
    QString AffichageDepuisTexte(const QString& ATexte) const;
};

// The locale's separators are passed so that the result does not depend on the process.
TMasqueSaisie ConvertirMasque(const QString& AMasque, QChar ASeparateurDate, QChar ASeparateurHeure);
TMasqueSaisie ConvertirMasque(const QString& AMasque);
