#pragma once
// The console's support request: filled from the application, from the administered server's
// base when one is given and from the registry; its form; and the routine the support actions
// call.
#include "mail/assistance/CourrierAssistance.h"
#include "sessions/types/TypesDomaine.h"
#include <QByteArray>
#include <functional>

struct IGestionnaireListeTokenVOR;


// What a base offers to the support request (an administered server's base, for instance).
struct IInfoBasePourEnvoiAssistance : virtual IInterface
{
    VW_INTERFACE(IInfoBasePourEnvoiAssistance, "{9E3C5A71-0B2D-4F86-A4C9-71D2E8F03B5A}")
    virtual bool EstBaseDisponible() = 0;
    virtual QString GetNomBase() = 0;
    virtual TypeVersion GetVersionBase() = 0;
    virtual QString GetNomEtablissement() = 0;
    virtual QString GetRneEtablissement() = 0;
    virtual QString GetNumeroClient() = 0;
    virtual bool GetVersionHebergee() = 0;
    // A copy readable for ANombreJours days, in memory or of the file.
    virtual bool GetCopieBaseEnMemoire(int32_t ANombreJours, const QString& ARepertoireTemp, QByteArray& AOctets) = 0;
    virtual bool GetCopieFichierBase(int32_t ANombreJours, const QString& ANomBase, const QString& ARepertoireTemp,
                                     bool AOption, QByteArray& AOctets) = 0;
    virtual void GetInfosRechercheBase(QString& AExtension, QString& AEmplacementParDefaut, QString& AFiltre) = 0;
};

// The name the zipped copy of a base takes: the base's file name with ".zip", folded to ASCII
// as file names are (ligatures expanded, spaces as "_", what has no ASCII form dropped).
QString NomFichierZipBaseAssistance(const QString& ANomBase);

class TCourrierAssistanceUtile : public TCourrierAssistance
{
public:
    TCourrierAssistanceUtile(IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessionsHttp,
                             IAttente* AAttente, IInfoBasePourEnvoiAssistance* AInfoBasePourAssistance,
                             const TypePiecesJointesCourrierAssistance& APiecesJointes);

    QString GetLibelleApplication() override;
    void Init() override;
    void ActualiserVersionBase() override;

    // Prepares the zipped copy of the base in the request's folder; False when it failed.
    bool JoindreBase(bool AEnMemoire, int32_t ANombreJours);
    IInfoBasePourEnvoiAssistance* InfoBase() const { return FInfoBasePourAssistance.Get(); }

    // The form, then the sending; True when the user sent the request and it was sent.
    static bool Lancer(IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessionsHttp,
                       IAttente* AAttente, IInfoBasePourEnvoiAssistance* AInfoBasePourAssistance,
                       IGestionnaireListeTokenVOR* AGestionnaireListeToken,
                       const TypePiecesJointesCourrierAssistance& APiecesJointes, TypeOptionBaseJointe AOptionBaseJointe);

    // Tests stand in for the whole routine (the support actions' own tests).
    using TLanceur = std::function<bool(IInformationApplication*, ISessionsClientsHttp*, IAttente*, IInfoBasePourEnvoiAssistance*,
                                        IGestionnaireListeTokenVOR*, const TypePiecesJointesCourrierAssistance&,
                                        TypeOptionBaseJointe)>;
    static void DefinirLanceur(TLanceur ALanceur);

private:
    RefPtr<IInfoBasePourEnvoiAssistance> FInfoBasePourAssistance;
};
