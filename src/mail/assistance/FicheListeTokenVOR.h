#pragma once
// "Accès temporaires en cours donnés au services d'assistance d'VELLORIA WORKS": the temporary
// accesses of the support staff, listed from a manager; deleting rows marks them, and the
// caller applies the table when the dialog ends with Valider.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "mail/assistance/GestionnaireListeTokenVOR.h"
#include <QList>

class TVWButton;
class TVWSkinListe;
class TVWSkinPanel;

// The rows shown (Visible), ordered on ColonneTri (0 GenreRessource, 1 Nom, 2 Prenom,
// 3 DateFinValidite) in the direction given.
class TTableAffTokenVOR
{
public:
    TypeTableTokensVOR& Table() { return FTable; }
    const TypeTableTokensVOR& Table() const { return FTable; }
    // The display index: article numbers of the visible rows, sorted.
    const QList<int32_t>& Index() const { return FIndex; }
    void Trier();
    // Positions in the display index; each article found is marked deleted and hidden.
    void SupprimerTokens(const QList<int32_t>& APositions);

    uint8_t ColonneTri = 3;
    int8_t SensTri = 1;
    int32_t NombreModifies = 0;
    int32_t NombreSupprimes = 0;

private:
    TypeTableTokensVOR FTable;
    QList<int32_t> FIndex;
};

class TFicheListeTokenVOR;

class TInfoColonneToken : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneToken(TFicheListeTokenVOR* AFiche, TVWSkinListe* AListe, int32_t ANumero, const QString& ANom,
                      const QString& ATitre);
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    // The text of a cell of the display index' row; False without a row.
    bool GetInfosCell(int32_t ARow, QString& ATexte) const;
    using TVWInfoColonneClientGraphique::GetInfosCell;

private:
    TFicheListeTokenVOR* FFiche;
    int32_t FNumero;
    QString FTitre;
};

class TFicheListeTokenVOR : public TVWSkinForm
{
    VW_CLASS(TFicheListeTokenVOR, TVWSkinForm)
public:
    explicit TFicheListeTokenVOR(QObject* AOwner);
    ~TFicheListeTokenVOR() override;

    void Initialiser(IGestionnaireListeTokenVOR* AGestionnaire);
    void Appliquer();
    void ActualiserListe();
    void SupprimerSelection();
    // The list's first sort level, by column name and direction.
    void TrierSur(const QString& ANomColonne, int8_t ASens);

    TTableAffTokenVOR& TableAff() { return FTable; }
    TVWSkinListe* ListeTokenVOR = nullptr;
    TVWSkinPanel* PanelBouton = nullptr;
    TVWButton* BtnValider = nullptr;
    TVWButton* BtnAnnuler = nullptr;

protected:
    void AvantAffichage() override;

private:
    void ListeTokenVORSurTrierColonnes();
    void BtnValiderClick(QObject*);
    void BtnAnnulerClick(QObject*);

    TTableAffTokenVOR FTable;
    RefPtr<IGestionnaireListeTokenVOR> FGestionnaire;
};
