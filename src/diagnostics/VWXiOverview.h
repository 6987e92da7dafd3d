#pragma once
// The record-table overview of a list: one row per article of the table behind the list, one
// column per field of its record plus "_Numero", read once when the window opens. Selecting a
// row in the list selects its article here; the context command selects the overview's row in
// the list.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/skinliste/VisuTableAff.h"
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

class QAction;
class TCustomXi;
class TVWLabel;
class TVWSkinListe;

struct TypeAffDebug
{
    uint32_t FValeurTri = 0;
    uint32_t FNumeroDebug = 0;
    QList<QString> ValeurChamps;
};
VW_RECORD(TypeAffDebug, FValeurTri, FNumeroDebug, ValeurChamps)

VW_ENUM(TypeDateColonne, uint8_t, tdcAucun, tdcDate, tdcTime, tdcDateTime);

class TTableAffDebug : public TTableAff<TypeAffDebug>
{
    VW_CLASS(TTableAffDebug, TTableAff_)
public:
    explicit TTableAffDebug(const TCustomXi* AXi);

    // ARow from 0 in the display order; an empty text and 0 outside.
    QString GetTexteCellule(int32_t ACol, int32_t ARow, uint32_t& ANumero) const;
    void SetColonneTri(int32_t AColonne);
    int32_t ColonneTri() const { return FColonneTri; }
    int32_t NombreColonnes() const { return FNombreColonnes; }
    const QStringList& NomsColonnes() const { return FNomsColonnes; }
    const QStringList& HintsColonnes() const { return FHintsColonnes; }
    const QStringList& TypesColonnes() const { return FTypesColonnes; }
    int32_t IndexColonne(const QString& ANom) const { return FIndexColonnes.value(ANom, -1); }
    // The overview's row (from 0) of an article of the shown table; -1 when none.
    int32_t LigneDeNumero(uint32_t ANumeroDebug) const;
    // -1, 0 or 1 on one column, by its kind.
    int32_t ComparerColonne(const TypeAffDebug& A, const TypeAffDebug& B, int32_t AColonne) const;
    int32_t ComparerPourTri(const TypeAffDebug& A, const TypeAffDebug& B) override;
    // The first row (from 0) not ordered before the typed text in the sort column; the last row
    // when every row is.
    int32_t Rechercher(const QString& ATexte);

private:
    int32_t FColonneTri = -1;
    QStringList FHintsColonnes;
    int32_t FNombreColonnes = 0;
    QStringList FNomsColonnes;
    QStringList FTypesColonnes;
    QList<TypeDateColonne> FGenresDates;
    QHash<QString, int32_t> FIndexColonnes;
};

class TXiOverview : public TAvecInterfaces<TVWSkinForm, IFicheVisuTableAff>
{
    VW_CLASS(TXiOverview, TVWSkinForm)
public:
    TXiOverview(QObject* AOwner, QPoint APosition, const TCustomXi* AXi, IInterfaceurListe* AInterfaceurAppelant,
                IHandlerEventFicheVisuTableAff* AHandler, TVWSkinData* ASkinData, bool AAvecRecherche);
    ~TXiOverview() override;

    QWidget* Fiche() override { return this; }
    void SelectionCourante(uint32_t ANumero) override;

    TTableAffDebug* TableAff() const { return FTableAff.get(); }
    TVWSkinListe* ListeValeurs() const { return FListeValeurs; }
    TVWLabel* LBlPasDIndex() const { return FLBlPasDIndex; }
    QAction* MenuListeOrigine() const { return FMenuListeOrigine; }
    IInterfaceurListe* InterfaceurAppelant() const { return FInterfaceurAppelant; }
    // Before the context menu opens, and its command.
    void PreparerMenu();
    void TrouverDansListe();
    uint32_t NumeroPopup() const { return FNumeroPopup; }
    // Where the last overview of the run was when it closed; (-65535, -65535) for none.
    static QPoint& PositionMemorisee();

protected:
    void AvantAffichage() override;
    // At the run's last place (the list's point the first time), whatever owns the window.
    void showEvent(QShowEvent* AEvent) override;

private:
    void Trier();

    std::unique_ptr<TTableAffDebug, FreeObjectDeleter> FTableAff;
    QAction* FMenuListeOrigine = nullptr;
    uint32_t FNumeroPopup = 0;
    RefPtr<IHandlerEventFicheVisuTableAff> FHandlerEvent;
    IInterfaceurListe* FInterfaceurAppelant = nullptr;   // the calling list's, not owned
    TVWLabel* FLBlPasDIndex = nullptr;
    TVWSkinListe* FListeValeurs = nullptr;
    bool FDimensionnee = false;
};

class TInfoColonneDebug : public TInfoColonne
{
public:
    TInfoColonneDebug(TTableAffDebug* ATable, int32_t AColonne, IInterfaceurListe* AAppelant);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

private:
    TTableAffDebug* FTableAffichage;
    int32_t FColonne;
    IInterfaceurListe* FInterfaceurAppelant;   // the calling list's, not owned
};

class TInstanciateurVisualisateurTableAffXi : public TAvecInterfaces<TObjetInterfacable, IInstanciateurVisuTableAff>
{
    VW_CLASS(TInstanciateurVisualisateurTableAffXi, TObjetInterfacable)
public:
    TInstanciateurVisualisateurTableAffXi() : inherited(true) {}
    // Empty, after an information message, when the list's rows have no record table.
    RefPtr<IFicheVisuTableAff> CreerFicheVisuTableAff(QWidget* APanneau, QPoint AEcran, IInterfaceurListe* ASource,
                                                      IHandlerEventFicheVisuTableAff* AHandler, TVWSkinData* ASkinData,
                                                      bool AOption) override;
};
