#pragma once
// The list of a base's backups and archives, with the base in service as a fixed bottom row,
// from which the administrator puts one of them back into service; its columns, one per counter
// of the base's identity card. Putting a base back into service replaces the one teachers work
// on: the window asks first, naming the kind and the date of the chosen row.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "baseutilisateurs/XiAffichageListeArchi.h"
#include "console/users/InfoColonneMDCommun.h"
#include "sessions/types/TypesBaseUtilisateurs.h"

class TVWButton;
class TVWSkinListe;
class QWidget;

// The column's cell text for one row.
QString TexteCelluleSauvegardesEtArchives(TypeColonneSauvegardesEtArchives AColonne, const TypeAffichageListeArchi& ARow);

class TInfoColonneMDListeSauvegardesEtArchives : public TInfoColonneMDCommun
{
public:
    // Made under its key with its default width and title, and added to AListe.
    TInfoColonneMDListeSauvegardesEtArchives(TVWSkinListe* AListe, TXiAffichageListeArchi* ATableAffichage,
                                             TXiAffichageListeArchi* ATableAffBaseCourante, TypeColonneSauvegardesEtArchives AColonne);
    static TInfoColonneMDListeSauvegardesEtArchives* CreateSauvArch(TVWSkinListe* AListe, TXiAffichageListeArchi* ATableAffichage,
                                                                    TXiAffichageListeArchi* ATableAffBaseCourante,
                                                                    TypeColonneSauvegardesEtArchives AColonne)
    {
        return new TInfoColonneMDListeSauvegardesEtArchives(AListe, ATableAffichage, ATableAffBaseCourante, AColonne);
    }

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ACellRect, TListOkTDrawState AState) override;
    TypeColonneSauvegardesEtArchives GenreColonne() const { return FGenreColonne; }

private:
    TypeColonneSauvegardesEtArchives FGenreColonne;
    TXiAffichageListeArchi* FTableAffichage;         // owned by the window
    TXiAffichageListeArchi* FTableAffBaseCourante;   // owned by the window
};

class TFicheListeSauvegardesEtArchives : public TVWSkinForm
{
    VW_CLASS(TFicheListeSauvegardesEtArchives, TVWSkinForm)
public:
    // Mode bits.
    static constexpr uint8_t ModePeriode = 1;
    static constexpr uint8_t ModeConsultation = 2;
    static constexpr uint8_t ModeMiseEnService = 4;
    static constexpr char GuidListe[] = "{35E21361-99BD-4A3E-85A1-B99117D7A009}";
    static constexpr uint8_t MasqueAspect = 231;

    explicit TFicheListeSauvegardesEtArchives(QObject* AOwner);
    ~TFicheListeSauvegardesEtArchives() override;

    void AffecterMode(uint8_t AMode);
    uint8_t Mode() const { return FMode; }
    // Reads the rows and lays the list out again; what showing the window runs.
    void VWSkinFormArrondieShow();
    // The first selected row into service, after the administrator said yes; false when nothing went.
    bool BtnRestauBaseClick();
    // "Ouvrir", and a double click on a data row: the same, then the window closes.
    void BtnOuvrirClick(QObject*);
    void ListeArchivesDblClick(int32_t X, int32_t Y);
    void ListeArchivesSurSelection();
    void ListeArchivesBoutonCleClick();
    // The row at that data number (1 = first); false when there is none.
    bool ArticleSelectionne(TypeAffichageListeArchi& AArticle) const;

    virtual QString LibelleConsulter();
    virtual bool ConsulterSauvegarde(const QString& AChemin, TypeFormatFichierArchive AFormat, TypeEnumereTypeArchi AType,
                                     TDateTime ADate) = 0;
    virtual QString LibelleOuvrir();
    virtual void MettreEnServiceArchive(const QString& AChemin, TypeFormatFichierArchive AFormat, TypeEnumereTypeArchi AType,
                                        TDateTime ADate) = 0;
    virtual TypeAffichageListeArchi LireArticleBaseCourante() = 0;
    virtual TArrayOfTypeAffichageListeArchi LireListe() = 0;
    virtual TArrayOfTypeAffichageListeArchi LireListeSurPeriode(TDateTime ADebut, TDateTime AFin) = 0;
    virtual IPersistanceColonnes* GetPersonnalisationListe(const QString& AGuid) = 0;

    TVWSkinListe* ListeArchives = nullptr;
    QWidget* PanelBouton = nullptr;
    TVWButton* BtnOuvrir = nullptr;
    TVWButton* BtnClose = nullptr;
    TXiAffichageListeArchi* TableAffichage() const { return FTableAffichage.get(); }
    TXiAffichageListeArchi* TableAffBaseCourante() const { return FTableAffBaseCourante.get(); }

    // The question before a row goes into service; a test answers it.
    static QString TexteConfirmationMiseEnService(const TypeAffichageListeArchi& AArticle);
    void SauverDisposition();

protected:
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void FormCreate();
    void InitialiserMenu(QObject*);
    void AjusterTaille();

    uint8_t FMode = 0;
    std::unique_ptr<TXiAffichageListeArchi, FreeObjectDeleter> FTableAffichage;
    std::unique_ptr<TXiAffichageListeArchi, FreeObjectDeleter> FTableAffBaseCourante;
    bool FColonnesChargees = false;
};
