#pragma once
// The edit of whole numbers: right-aligned, it refuses (with a beep) any character that would
// not leave a number with at most one leading sign, or one longer than its bounds allow, and
// puts its value back when the text stops being a number.
#include <QLineEdit>
#include <QString>
#include <cstdint>

class TVWEditEntier : public QLineEdit
{
public:
    explicit TVWEditEntier(QWidget* AParent = nullptr);

    int32_t Valeur() const { return FValeur; }
    void SetValeur(int32_t AValeur);
    // A minimum of 0 or more with real bounds forbids negative values.
    void SetBornes(bool ANegatifAutorise, int32_t AMin, int32_t AMax);
    bool AvecBornes() const { return FMin != FMax; }
    bool ValeurDansBornes() const;
    bool NegatifAutorise() const { return FNegatifAutorise; }
    // Shows a text in place of the number (the value becomes 0); an empty text keeps the last one.
    void AfficherTexteSpecial(const QString& ATexte = QString());
    bool EstTexteSpecial() const { return text() == FTexteSpecial; }
    bool EstVide() const { return text().isEmpty(); }
    bool ZeroSiVide() const { return FZeroSiVide; }
    void SetZeroSiVide(bool AValeur) { FZeroSiVide = AValeur; }

    static bool SigneValide(const QString& ATexte);
    static bool TexteNumerique(const QString& ATexte);
    bool LongueurValide(const QString& ATexte) const;

protected:
    void keyPressEvent(QKeyEvent* AEvenement) override;
    void focusOutEvent(QFocusEvent* AEvenement) override;
    bool event(QEvent* AEvenement) override;
    // Tab stays with the control: the in-place editors end their input on it.
    bool focusNextPrevChild(bool ASuivant) override;

private:
    bool CaractereAutorise(QChar ACar) const;
    bool TexteValideApresFrappe(QChar ACar) const;
    void SurChangement();
    void EcrireTexte(const QString& ATexte);

    int32_t FValeur = 0;
    int32_t FMin = 0;
    int32_t FMax = 0;
    bool FNegatifAutorise = false;
    QString FTexteSpecial = QStringLiteral("XXX");
    bool FZeroSiVide = false;
    bool FMiseAJourEnCours = false;
};
