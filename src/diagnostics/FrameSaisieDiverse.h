#pragma once
// The entry of one value of a known type in a small modal dialog: a whole number, a real, a text,
// a set or a date; with the names of the values, a whole number is picked in a drop-down list and
// a set ticked in a column of boxes. The options editor types every option but the Booleans here.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "core/containers/TypeListe.h"
#include "serialisation/Proprietes.h"

#include <QList>
#include <QPointer>
#include <cstdint>

class TVWCheckBox;
class TVWComboBox;
class TVWEdit;
class TVWEditDateCalendar;
class TVWNumericEdit;
class TVWScrollBox;
class TVWSkinPanel;

// The kinds of value, as numbered between the entry's functions.
namespace GenreSaisie {
inline constexpr uint8_t Entier = 0;     // int32_t
inline constexpr uint8_t Cardinal = 1;   // uint32_t
inline constexpr uint8_t Int64 = 2;      // int64_t
inline constexpr uint8_t Reel = 3;       // double
inline constexpr uint8_t Chaine = 4;     // QString
inline constexpr uint8_t Set = 5;        // ATailleSet bytes, at most 32
inline constexpr uint8_t Date = 6;       // TDateTime
} // namespace GenreSaisie

class TFrameDeSaisieDiverse : public TVWSkinFrame
{
    VW_CLASS(TFrameDeSaisieDiverse, TVWSkinFrame)
public:
    static constexpr int32_t HauteurMax = 800;

    explicit TFrameDeSaisieDiverse(QWidget* AOwner = nullptr);
    ~TFrameDeSaisieDiverse() override;

    // AValeur points to a value of the kind's type (ATailleSet bytes for a set).
    void Initialiser(uint8_t AType, const void* AValeur, const TypeListe<QString>& ANoms, int32_t ADecalage,
                     int32_t ATailleSet);
    // False, and AValeur untouched, when the entry is no valid value.
    bool LireValeur(void* AValeur) const;
    bool AvecNoms() const { return FNoms.Count() > 0; }

    TVWComboBox* ComboSaisie() const { return FComboSaisie; }
    TVWEdit* EditChaine() const { return FEditChaine; }
    TVWNumericEdit* EditNumerique() const { return FEditNumerique; }
    TVWEditDateCalendar* EditDate() const { return FEditDate; }
    TVWScrollBox* ScrollBoxSaisie() const { return FScrollBoxSaisie; }
    const QList<TVWCheckBox*>& CasesACocher() const { return FCasesACocher; }
    QWidget* EditeurAffiche() const { return FEditeurAffiche; }

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
    void showEvent(QShowEvent* AEvenement) override;

private:
    void ViderCases();
    void EditKeyDown(QWidget* AEditeur);
    int32_t HauteurContenu() const;

    uint8_t FType = 0;
    TypeListe<QString> FNoms;
    int32_t FDecalage = 0;
    QPointer<QWidget> FEditeurAffiche;   // not owned
    int32_t FTailleSet = 0;
    QList<TVWCheckBox*> FCasesACocher;   // owned through the content widget

    TVWSkinPanel* FPanelScrollBox = nullptr;
    TVWScrollBox* FScrollBoxSaisie = nullptr;
    QWidget* FContenuSaisie = nullptr;
    TVWComboBox* FComboSaisie = nullptr;
    TVWEdit* FEditChaine = nullptr;
    TVWNumericEdit* FEditNumerique = nullptr;
    TVWEditDateCalendar* FEditDate = nullptr;
};

// The modal dialog; True when the user confirmed and the entry was a valid value, then written
// into AValeur. AControleCentrage: the dialog is centred on it.
bool SaisirValeurTypee(void* AValeur, const QString& ATitre, QWidget* AControleCentrage, uint8_t AType,
                       const TypeListe<QString>& ANoms, int32_t ADecalage, int32_t ATailleSet);
// A property value: the kind from its tag; on success the new value has the same tag. Booleans,
// nested trees and blocks answer False without a dialog.
bool SaisirValeurPropriete(TProprietes::TypeValeurProp& AValeur, const QString& ATitre, QWidget* AControleCentrage,
                           const TypeListe<QString>& ANoms, int32_t ADecalage);
