#pragma once
// A new PIN for one user: the reset on the controller, the message window that shows it once
// (copy, e-mail, PDF letter), and the generic pieces of that window (the exchange description,
// its utility object, the letter as a printable). The PIN lives only in the window's texts.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "application/identite/InformationApplication.h"
#include "console/users/TableAffMD_Utilisateurs.h"
#include "core/ObjetInterfacable.h"
#include "network/ParametresInternet.h"
#include "printing/BlocImpression.h"
#include "printing/Rapport.h"
#include "serialisation/Resultat.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class TVWHTMLViewer;
class TVWFlatBoutonImage;
class THtmlDocument;
class THtmlInLine;
class TVWCustomHTMLViewer;
struct IStockageParametresInternet;
struct IInformationApplication;
struct IGestionBaseUtilisateurs;

struct typeInfoDestinataireEchange
{
    TypeEmailDestinataire Genre = TypeEmailDestinataire::ED_Aucun;
    QString Civilite;
    QString Nom;
    QString Prenom;
    bool AccepteMail = false;
    bool AccepteSMS = false;
    QString AdresseMail;
    QString Telephone;
};

// Who a message goes to and which channels it may take.
struct IGestionEchangeMessage : virtual IInterface
{
    VW_INTERFACE(IGestionEchangeMessage, "{4954E8D7-5F15-4FA5-8BBE-2EF2C67768BC}")
    virtual RefPtr<IInformationApplication> GetInformationApplication() = 0;
    virtual typeInfoDestinataireEchange GetDestinataire() = 0;
    virtual TypeParametresSmtp GetParametresSmtp() = 0;
    virtual bool PeutEnvoyerEmail() = 0;
    virtual bool PeutEnvoyerSMS() = 0;
    virtual QString GetNomDocument() = 0;
};

class TGestionEchangeMessagePIN : public TAvecInterfaces<TObjetInterfacable, IGestionEchangeMessage>
{
    VW_CLASS(TGestionEchangeMessagePIN, TObjetInterfacable)
public:
    // AStockage may be nil: no e-mail then.
    TGestionEchangeMessagePIN(const typeInfoDestinataireEchange& ADestinataire, IInformationApplication* AInformation,
                              IStockageParametresInternet* AStockage);
    RefPtr<IInformationApplication> GetInformationApplication() override { return FInformation; }
    typeInfoDestinataireEchange GetDestinataire() override { return FDestinataire; }
    TypeParametresSmtp GetParametresSmtp() override;
    // A store whose sending method is complete; False on any exception.
    bool PeutEnvoyerEmail() override;
    bool PeutEnvoyerSMS() override { return false; }
    QString GetNomDocument() override { return QStringLiteral("PIN"); }

private:
    RefPtr<IInformationApplication> FInformation;
    typeInfoDestinataireEchange FDestinataire;
    RefPtr<IStockageParametresInternet> FStockage;
};

// The sending, printing and copying of one message; knows nothing of PINs.
class TUtilitaireEchangeMessage
{
public:
    explicit TUtilitaireEchangeMessage(IGestionEchangeMessage* AGestionEchangeMessage);

    // The sender's result; an exception becomes an error result.
    RefPtr<IResultat> EnvoyerMessageParMail(const QString& AObjet, const QString& AMessageHTML);
    // Nil on success.
    RefPtr<IResultat> ImprimerMessage(const QString& AMessageHTML);
    RefPtr<IResultat> ConvertirVersPressePapier(const QString& AMessageHTML);

    // The PDF's job name: the document's name, then "_" and the first and last names when given,
    // each without what would leave the chosen folder or break a file name.
    QString NomDuJob() const;
    // The report is run through this before its target; tests give the file's place.
    static inline std::function<void(TRapport&)> AvantLancement;

private:
    RefPtr<IGestionEchangeMessage> FGestionEchangeMessage;
};

// The letter's HTML drawn on the pages' free lines, page after page.
class TImprimableEchangeMessage : public TImprimable
{
    VW_CLASS(TImprimableEchangeMessage, TImprimable)
public:
    TImprimableEchangeMessage(TRapport* ARapport, const QString& AMessageHTML);
    ~TImprimableEchangeMessage() override;

    void Preparer() override;
    bool EstTermine() override { return FTermine; }
    void Terminer() override { FTermine = true; }
    TSize GetTailleBloc(bool APageVierge, bool AModeRenvois, TypeOptionsBloc& AOptionsBloc) override;
    bool Imprimer(TBlocImpression& ABloc, bool APageVierge) override;
    void PasserALaSuite() override;

private:
    QString FMessageHTML;
    std::unique_ptr<THtmlDocument> FDocument;
    bool FTermine = false;
    bool FResteAImprimer = true;
};

class TFrameEchangeMessage : public TVWSkinFrame
{
    VW_CLASS(TFrameEchangeMessage, TVWSkinFrame)
public:
    // Texts: 0 the SMS, 1 the mail, 2 the printed letter, 3 the copied text; an empty one hides its channel.
    TFrameEchangeMessage(QWidget* AOwner, const QString& ATitre, const QString& AMessageAffiche,
                         IGestionEchangeMessage* AGestion, const std::array<QString, 4>& ATextes);
    ~TFrameEchangeMessage() override;

    // Builds the letter and the window for a new PIN and shows it until it is closed.
    static void AfficherMessagePIN(const QString& APIN, const typeInfoDestinataireEchange& ADestinataire,
                                   IInformationApplication* AInformation);

    TVWHTMLViewer* HTMLViewerMessage = nullptr;
    TVWFlatBoutonImage* BtnMail = nullptr;
    TVWFlatBoutonImage* BtnImprimer = nullptr;
    TVWFlatBoutonImage* BtnSMS = nullptr;

    void BtnImprimerClick(QObject* ASender);
    void BtnMailClick(QObject* ASender);
    void HTMLViewerMessageButtonClick(TVWCustomHTMLViewer* ASender, THtmlInLine* AElement);

    // How results are shown (tests record them).
    static inline std::function<void(IResultat*, const QString&)> AfficherResultatEchange;

private:
    QString FTitre;
    std::array<QString, 4> FTextes;
    std::unique_ptr<TUtilitaireEchangeMessage> FUtilitaire;
};

// The letter and the window's text of a new PIN.
struct TMessagePIN
{
    // "&", "<", ">" as entities (the double quote kept), then each CR LF as "<br>" CR LF.
    static QString EchapperLettre(const QString& ATexte);
    // The same with the double quote as "&quot;"; line breaks as "<br />" when asked.
    static QString EchapperAffichage(const QString& ATexte, bool AAvecSautsDeLigne);
    static QString LigneNom(const typeInfoDestinataireEchange& ADestinataire);
    static QString Lettre(const QString& APIN, const typeInfoDestinataireEchange& ADestinataire, const QString& AProduit);
    static QString Affichage(const QString& APIN);
};

// The reset of one user's PIN from the users list's menu.
class TReinitialisationCodePIN : public TAvecInterfaces<TObjetInterfacable, IReinitialisationCodePIN>
{
    VW_CLASS(TReinitialisationCodePIN, TObjetInterfacable)
public:
    TReinitialisationCodePIN();
    bool ReinitialiserCodePIN(IGestionBaseUtilisateurs* AGestionBase, IInformationApplication* AInformation,
                              uint32_t ANumeroUtilisateur) override;

    // The dialogs, replaced by tests: the question (the check box's state in and out, True for
    // Yes), an information, and the window of the new PIN.
    std::function<bool(bool& AEffacerSources)> Confirmer;
    std::function<void(const QString&)> Informer;
    std::function<void(const QString&, const typeInfoDestinataireEchange&, IInformationApplication*)> Afficher;
    // The operator connected to the base; the base's current session without it.
    std::function<bool(IGestionBaseUtilisateurs*)> EstSuperAdministrateur;
};

// Registered once in the extension dictionary: the users list's menu then offers the reset.
void EnregistrerReinitialisationCodePIN();
