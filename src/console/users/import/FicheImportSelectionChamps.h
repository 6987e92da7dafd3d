#pragma once
// The choice of the fields a directory or database source reads: one tick per field, grouped
// under a heading per table for a directory, written back into the source on OK.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "baseutilisateurs/import/SourceImportAvecSelection.h"
#include "sessions/types/TypesDomaine.h"

#include <QRect>
#include <vector>

class TVWButton;
class TVWSkinListe;
class TVWSkinPanel;
class TFicheImportSelectionChamps;

class TInfoColonneListeSelection : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneListeSelection(TFicheImportSelectionChamps* AFiche, TVWSkinListe* AListe, int32_t AColonne, int32_t ALargeur);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

private:
    TFicheImportSelectionChamps* FFiche;
    int32_t FColonne;
};

class TFicheImportSelectionChamps : public TVWSkinForm
{
    VW_CLASS(TFicheImportSelectionChamps, TVWSkinForm)
public:
    struct TypeChampAffiche
    {
        bool Selectionne = false;
        bool EstImporte = false;
        bool EstGroupe = false;
        QString Nom;
        QString Groupe;
    };
    static constexpr int32_t LargeurColonneCoches = 17;

    explicit TFicheImportSelectionChamps(QObject* AOwner);
    ~TFicheImportSelectionChamps() override;

    // ACorrespondance may be nil: every field then counts as imported.
    void Preparer(TypeSourceImport AType, TSourceImportAvecSelection* ASource, TCorrespondanceImport* ACorrespondance);
    // Only the left and top are used.
    void SetPositionSouhaitee(const QRect& ARect) { FPositionSouhaitee = ARect; }

    void BasculerTout();
    void BasculerLigne(int32_t ALigne);
    void ButtonOKClick(QObject* ASender = nullptr);
    // The pictures of the title's tick and of a heading.
    TypeCocheSelec CocheTitre() const;
    TypeCocheSelec CocheGroupe(int32_t ALigne) const;

    const std::vector<TypeChampAffiche>& Lignes() const { return FLignes; }
    bool ToutCoche() const { return FToutCoche; }
    bool AucunCoche() const { return FAucunCoche; }
    int32_t LargeurNom() const { return FLargeurNom; }

    void DessinerCellule(int32_t AColonne, int32_t ARow, TRect& ARect, TListOkTDrawState AState);
    void DessinerCelluleTitre(int32_t AColonne, TRect& ARect);

    TVWSkinListe* ListeSelection = nullptr;
    TVWSkinPanel* PanelAnnulerOK = nullptr;
    TVWButton* ButtonAnnuler = nullptr;
    TVWButton* ButtonOK = nullptr;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void FormShow();
    void Placer();
    void ListeSelectionMouseDown(Qt::MouseButton ABouton, int32_t AX, int32_t AY);
    void Elargir(const QString& ATexte);

    TypeSourceImport FType = TypeSourceImport::tsiTexteAvecSeparateur;
    TSourceImportAvecSelection* FSource = nullptr;
    std::vector<TypeChampAffiche> FLignes;
    int32_t FLargeurNom = 0;
    bool FToutCoche = false;
    bool FAucunCoche = true;
    QRect FPositionSouhaitee;
};
