#pragma once
// Message boxes: dialogs with a coloured title band and no system frame, and the queue that
// shows stackable boxes one after another, so that two notices never pile up on screen.
//
//     auto* info = CreerFiche<TVWInformation>(proprietaire, contenu);
//     info->Afficher(false);   // queued: opens at the next idle, frees itself when closed
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "core/ClasseFinalisable.h"
#include "core/execution/ServicesApplication.h"

#include <QList>
#include <QPointer>

class TVWPanelTitre;

struct IGestionEmpilable : virtual IInterface
{
    VW_INTERFACE(IGestionEmpilable, "{7F3B0C2E-5A41-4D8B-9E6F-1C2D3B4A5E60}")
    virtual void SetEmpilable(bool AValeur) = 0;
};

// The application's title: its commercial name when the application information is
// registered, else the executable's name without its extension.
QString GetTitreApplication();

class TVWCustomMessage : public TAvecInterfaces<TVWCustomBoiteDeDialogue, IGestionEmpilable>
{
    VW_CLASS(TVWCustomMessage, TVWCustomBoiteDeDialogue)
public:
    static constexpr TColor CouleurTitreDefaut = HtmlColor(0x8855A3);

    TVWCustomMessage(QObject* AOwner, TVWBDBoutons ABoutons, const QString& ATitre, QWidget* AControle);
    ~TVWCustomMessage() override;

    // When the title's help button is clicked and no help page answers it.
    TNotifyEvent OnAideTitreClick;

    bool Empilable() const { return FEmpilable; }
    // After construction and before Afficher.
    void SetEmpilable(bool AValeur) override { FEmpilable = AValeur; }
    TVWPanelTitre* Titre() const { return FTitre; }
    TColor CouleurTitre() const { return FCouleurTitre; }
    // The band and border drawn in the kind's colour, darkened just enough in the light mode for
    // the white title to read on it.
    TColor CouleurBandeau() const;
    void SetCouleurTitre(TColor ACouleur);
    void SetGlyphe(TypeCodeChar ACode);
    TypeCodeChar Glyphe() const { return FGlyphe; }

    // Never the foreground form nor a modal reference.
    bool EstModale() override { return false; }

    void CreerTitre() override;
    int32_t GetHauteurTitre() const override;
    void SetTitre(const QString& ATitre) override;
    void MettreAJourAideTitre() override;
    // Stackable: queued, shown when no queued box is on screen; with wait, returns once its
    // own box and every pending one have been closed. Otherwise shown at once.
    void Afficher(bool AAttendre) override;

protected:
    virtual void AppliquerStyle();
    virtual void SurAffichage();
    virtual void DefinirBoutonParDefaut();

    int32_t GetBordure() const override { return LargeurCadre(); }
    void PositionnerBandes() override;
    void AvantAffichage() override;
    void showEvent(QShowEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void SurClicAide(QObject* ASender);

    TVWPanelTitre* FTitre = nullptr;   // owned by Qt
    bool FEmpilable = false;
    TColor FCouleurTitre = CouleurTitreDefaut;
    TypeCodeChar FGlyphe = 0;
};

class TVWInformation : public TVWCustomMessage
{
    VW_CLASS(TVWInformation, TVWCustomMessage)
public:
    TVWInformation(QObject* AOwner, QWidget* AControle);

protected:
    void AppliquerStyle() override;
};

class TVWConfirmation : public TVWCustomMessage
{
    VW_CLASS(TVWConfirmation, TVWCustomMessage)
public:
    TVWConfirmation(QObject* AOwner, TVWBDBoutons ABoutons, QWidget* AControle);

protected:
    void AppliquerStyle() override;
};

// The box of the help dialogs.
class TVWMrFiche : public TVWCustomMessage
{
    VW_CLASS(TVWMrFiche, TVWCustomMessage)
public:
    TVWMrFiche(QObject* AOwner, const QString& ATitre, QWidget* AControle);

protected:
    void AppliquerStyle() override;
};

// The queue of stackable boxes: an idle service of the first priority. It never owns boxes.
class TPileMessagesEnAttente : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TPileMessagesEnAttente, TServiceVelloriaNonReentrant)
public:
    TPileMessagesEnAttente();
    ~TPileMessagesEnAttente() override;

    void Empiler(TVWCustomMessage* ABoite);
    // The oldest pending box; nil when none.
    TVWCustomMessage* Depiler();
    bool ContientEnAttente() const;
    // The most recently opened box of the queue that is visible.
    bool GetMessageVisible(TVWCustomMessage*& ABoite) const;
    // Shown modally, on the displayed list meanwhile (taken off also when the showing raises).
    void AfficherModal(TVWCustomMessage* ABoite);
    void AfficherTout();
    // The idle step: shows the pending boxes when none of the queue is on screen.
    bool Executer() override;
    bool EstAffiche() const { return !FAffiches.isEmpty(); }
    qsizetype NombreEnAttente() const { return FEnAttente.size(); }

    // Stops registering with the services (at the end of the program).
    void Retirer();

private:
    QList<QPointer<TVWCustomMessage>> FEnAttente;
    QList<QPointer<TVWCustomMessage>> FAffiches;
    bool FEnregistre = false;
};

class TSingletonPileMessagesEnAttente : public TClasseFinalisable
{
    VW_CLASS(TSingletonPileMessagesEnAttente, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonPileMessagesEnAttente)
public:
    static TPileMessagesEnAttente* Get();
    static bool Existe();
    static void Finaliser();
};

// The single queue, made on first use.
TPileMessagesEnAttente* GetPileMessagesEnAttente();
// A box shown through the queue is open.
bool EstMessageEnAttenteAffiche();
