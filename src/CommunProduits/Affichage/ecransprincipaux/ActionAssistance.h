#pragma once
// The support actions the support window shows, and their provider: each showing asks the
// provider for new action objects, which the receiver owns.
#include "core/Interface.h"
#include "core/TypeInfo.h"
#include "CommunProduits/Affichage/drawing/Color.h"

#include "application/identite/AnnexeJournalEvenement.h"
#include "application/identite/InformationApplication.h"
#include "configuration/AccesSiteClient.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TVWPngImage;
struct IAttente;
struct ISessionsClientsHttp;

VW_ENUM(TypeGenreVisibiliteActionAssistance, uint8_t, GVAA_Invisible, GVAA_VisibleDisabled, GVAA_Visible);
VW_ENUM(TypeCtrlFooter, uint8_t, cfFlat, cfLien);

class TActionAssistance
{
public:
    // AProprietaireImage: the action frees the picture when it is destroyed.
    TActionAssistance(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage, TColor ACaptionClr);
    virtual ~TActionAssistance();
    TActionAssistance(const TActionAssistance&) = delete;
    TActionAssistance& operator=(const TActionAssistance&) = delete;

    virtual TypeGenreVisibiliteActionAssistance Visibilite() { return TypeGenreVisibiliteActionAssistance::GVAA_Visible; }
    virtual void Execute() {}

    QString FCaption;
    TVWPngImage* FImgAssistance;
    bool FProprietaireImage;
    TColor FCaptionClr;
};

// A question of the moment: opens its address.
class TActionQuestion : public TActionAssistance
{
public:
    TActionQuestion(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage, TColor ACaptionClr,
                    const QString& AUrl);
    TypeGenreVisibiliteActionAssistance Visibilite() override { return TypeGenreVisibiliteActionAssistance::GVAA_Visible; }
    void Execute() override;

    QString FUrl;
};

class TActionReponse : public TActionAssistance
{
public:
    using TActionAssistance::TActionAssistance;
};

class TActionService : public TActionAssistance
{
public:
    using TActionAssistance::TActionAssistance;
};

class TActionFooter : public TActionAssistance
{
public:
    TActionFooter(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage, TColor ACaptionClr,
                  TypeCtrlFooter ACtrlFooter)
        : TActionAssistance(ACaption, AImgAssistance, AProprietaireImage, ACaptionClr), FCtrlFooter(ACtrlFooter)
    {
    }

    TypeCtrlFooter FCtrlFooter;
};

template <typename T>
using TListeActionsAssistance = std::vector<std::unique_ptr<T>>;

struct IFournisseurActionsAssistance : virtual IInterface
{
    VW_INTERFACE(IFournisseurActionsAssistance, "{373B28FD-6C1C-40D1-9FED-C7E4196BC354}")
    // The image-cache name of the logo drawn in the window's header.
    virtual QString GetNomImageEntete() = 0;
    // New actions, in display order; the caller owns them.
    virtual TListeActionsAssistance<TActionQuestion> GetActionsQuestion() = 0;
    virtual TListeActionsAssistance<TActionReponse> GetActionsReponse() = 0;
    virtual TListeActionsAssistance<TActionService> GetActionsService() = 0;
    virtual TListeActionsAssistance<TActionFooter> GetActionsFooter() = 0;
};

// The services every concrete action copies when it is made.
struct TypeDonneesActionAssistanceCP
{
    bool EnModeClient = false;
    RefPtr<IAttente> Attente;
    RefPtr<IInformationApplication> InformationApplication;
    RefPtr<ISessionsClientsHttp> SessionsHttp;
};

// Opens an address in the user's browser; raises "Impossible de lancer %0:s (%1:d - %2:s)."
// when the desktop cannot.
void OuvrirAdresseAssistance(const QString& AUrl);

// A page of the maker's web site, through its redirect page.
class TAAS_AccederSiteVelloriaWorksCP : public TActionReponse
{
public:
    TAAS_AccederSiteVelloriaWorksCP(const QString& ACaption, const QString& AImage, const QString& APage,
                                    const TypeDonneesActionAssistanceCP& ADonnees);
    void Execute() override;
    QString Adresse() const;

    QString FPage;
    TypeDonneesActionAssistanceCP FDonneesCP;
};

class TAAS_AccederAideEnLigne : public TAAS_AccederSiteVelloriaWorksCP
{
public:
    explicit TAAS_AccederAideEnLigne(const TypeDonneesActionAssistanceCP& ADonnees);
};
class TAAS_AccederFaq : public TAAS_AccederSiteVelloriaWorksCP
{
public:
    explicit TAAS_AccederFaq(const TypeDonneesActionAssistanceCP& ADonnees);
};
class TAAS_AccederTutoriels : public TAAS_AccederSiteVelloriaWorksCP
{
public:
    explicit TAAS_AccederTutoriels(const TypeDonneesActionAssistanceCP& ADonnees);
};
class TAAS_AccederDocumentation : public TAAS_AccederSiteVelloriaWorksCP
{
public:
    explicit TAAS_AccederDocumentation(const TypeDonneesActionAssistanceCP& ADonnees);
};
class TAAS_AccederRGPD : public TAAS_AccederSiteVelloriaWorksCP
{
public:
    explicit TAAS_AccederRGPD(const TypeDonneesActionAssistanceCP& ADonnees);
};

// Visible while the forum switch of the common options is on; what it does is the subclass's.
class TAAS_AccederForumDiscussionCP : public TActionReponse
{
public:
    explicit TAAS_AccederForumDiscussionCP(const TypeDonneesActionAssistanceCP& ADonnees);
    TypeGenreVisibiliteActionAssistance Visibilite() override;

    TypeDonneesActionAssistanceCP FDonneesCP;
};

// Only subclasses are made.
class TAAS_ContacterParMailCP : public TActionService
{
public:
    explicit TAAS_ContacterParMailCP(const TypeDonneesActionAssistanceCP& ADonnees);
    TypeGenreVisibiliteActionAssistance Visibilite() override = 0;
    void Execute() override = 0;

    TypeDonneesActionAssistanceCP FDonneesCP;
};

// Visible for the countries with a phone service: France, Italy and Switzerland.
class TAAS_ContacterParTelephoneCP : public TActionService
{
public:
    explicit TAAS_ContacterParTelephoneCP(const TypeDonneesActionAssistanceCP& ADonnees);
    TypeGenreVisibiliteActionAssistance Visibilite() override;

    TypeDonneesActionAssistanceCP FDonneesCP;
};

class TAAS_AccesTelechargementMiseAJour : public TActionService
{
public:
    explicit TAAS_AccesTelechargementMiseAJour(const TypeDonneesActionAssistanceCP& ADonnees);
    void Execute() override;
    QString Adresse() const;

    TypeDonneesActionAssistanceCP FDonneesCP;
};

// The console's handler of the customer site's answers: the address in the browser, an error in a
// message box.
class TExploitationReponseAccesSiteClientGraphique
    : public TAvecInterfaces<TObjetInterfacable, IExploitantReponseAccesSiteClient>
{
    VW_CLASS(TExploitationReponseAccesSiteClientGraphique, TObjetInterfacable)
public:
    TExploitationReponseAccesSiteClientGraphique() : inherited(true) {}
    void OuvrirUrl(const QString& AUrl) override;
    void AfficherErreur(const QString& ATitre, const QString& AMessage) override;
};

// The picture the clipboard holds when it is made (what the user last copied, a screen print
// for instance), offered as an optional attachment of the support mail.
class TPieceJointeCaptureEcran : public TAvecInterfaces<TObjetInterfacable, IPieceJointeCourrierAssistance>
{
    VW_CLASS(TPieceJointeCaptureEcran, TObjetInterfacable)
public:
    TPieceJointeCaptureEcran();
    // The window as the screen shows it (QScreen::grabWindow); none where the display server
    // gives no window's pixels (Wayland), nor for a hidden window.
    explicit TPieceJointeCaptureEcran(QWidget* AFenetre);
    ~TPieceJointeCaptureEcran() override;
    // Why a window's capture is not offered here; empty when it is.
    static QString RaisonCaptureFenetreIndisponible();

    bool GetAJoindre() override { return FJointe; }
    void SetAJoindre(bool AValeur) override { FJointe = AValeur; }
    bool EstDisponible() override { return FDisponible; }
    bool AvecCaseACocher() override { return true; }
    QString GetLibelle() override;
    QString GetNomFichier() override;
    bool EcrireDansFlux(TStream* AFlux) override;

private:
    std::unique_ptr<TVWPngImage> FImage;
    bool FJointe = false;
    bool FDisponible = false;
};
