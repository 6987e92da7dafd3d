#pragma once
// The forum and phone call-back requests to the maker's customer site: a small XML document
// identifying the customer and the product, posted on a worker thread; the answer, handled on the
// main thread, is an address to open ("login") or an error to show ("erreur").
#include "application/identite/InformationApplication.h"
#include "configuration/RequeteHttpThreadSecondaire.h"
#include "serialisation/xml/DOM.h"

#include <QByteArray>
#include <QString>

class TSerialisateurXML
{
public:
    TSerialisateurXML(const QString& ANumeroClient, const QString& APaysDistrb, const QString& AIDNomProduit,
                      const TypeVersion& ANumeroVersion, bool AInclureInfoEstAdmin, bool AEstAdmin,
                      const QString& APageCible);
    QByteArray Contenu() const;

    TDocumentDOM FDocument;
};

struct IExploitantReponseAccesSiteClient : virtual IInterface
{
    VW_INTERFACE(IExploitantReponseAccesSiteClient, "{3C56C613-DAAA-4A5D-8F67-8DC5CEC2CD7D}")
    virtual void OuvrirUrl(const QString& AUrl) = 0;
    virtual void AfficherErreur(const QString& ATitre, const QString& AMessage) = 0;
};

class TServiceAccesSiteClient_Base : public TServiceRequeteHttpThreadSecondaire
{
    VW_CLASS(TServiceAccesSiteClient_Base, TServiceRequeteHttpThreadSecondaire)
public:
    TServiceAccesSiteClient_Base(ISessionsClientsHttp* ASessionsHttp, IExploitantReponseAccesSiteClient* AExploitant);

    static QByteArray ConstruireRequete(const QString& ANumeroClient, const QString& APaysDistrb,
                                        const QString& AIDNomProduit, const TypeVersion& ANumeroVersion,
                                        bool AInclureInfoEstAdmin, bool AEstAdmin, const QString& APageCible);
    // Starts the POST and returns at once; the service lives until its answer is handled.
    void EnvoyerRequete(const QByteArray& ARequete, const QString& AUrl);

    virtual QString GetTitre() = 0;
    // The answer as the handler gets it (also what the tests and the fuzz target feed it).
    void TraiterReponseSite(const QByteArray& AReponse, std::exception_ptr AException);

protected:
    void ExploiterReponse(const QByteArray& AReponse, const QString& ATypeMime, std::exception_ptr AException) override;

    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IExploitantReponseAccesSiteClient> FExploitant;
};

class TServiceDemandeRappelTelephonique : public TServiceAccesSiteClient_Base
{
    VW_CLASS(TServiceDemandeRappelTelephonique, TServiceAccesSiteClient_Base)
public:
    using inherited::inherited;
    QString GetTitre() override;
    void DemanderRappelTelephonique(const QString& ANumeroClient, const QString& APaysDistrb, const QString& AIDNomProduit,
                                    const TypeVersion& ANumeroVersion);
    // The test address when it is on, else the maker's page.
    static QString Adresse();
};

class TServiceDemandeAccesForum : public TServiceAccesSiteClient_Base
{
    VW_CLASS(TServiceDemandeAccesForum, TServiceAccesSiteClient_Base)
public:
    using inherited::inherited;
    QString GetTitre() override;
    void DemanderAccesForum(const QString& ANumeroClient, const QString& APaysDistrb, const QString& AIDNomProduit,
                            const TypeVersion& ANumeroVersion, bool AEstAdmin);
    // The test address when it is on, else the forum site of the country ("IT": the Italian one).
    static QString Adresse(const QString& APaysDistrb);
};

// Only an https address the site gives is opened: anything else could open a local file or
// another program's scheme.
bool AdresseSiteClientAdmise(const QString& AUrl);
