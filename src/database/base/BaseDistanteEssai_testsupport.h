/*
 * Builds a server base whose groups item writes its changes as commands into a memory stream, and
 * a service that hands that stream, or the whole item, to its caller. The instantiator makes the
 * net base, the net base makes the item under the name GROUPES, and the service finds it again by
 * that name. Taking the flow empties it, so AjouterGroupe gives what was journaled since the flow
 * was last taken. The annex-data handler is shared with the service, which reads out the flags it
 * has gathered.
 */
#pragma once
// What the two-process test of the persisted base shares with its test server: the service
// through which the console reads the server's base as a stream and changes it, and the server's
// side (its base, a groups item that journals its changes as a command flow, and the annex-data
// handler that remembers the read-only flag of each call).
#include "database/base/CommandesArticles.h"
#include "database/base/NetBaseEssai_testsupport.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"

// Each entry gives a return type, a name and, when there are any, the parameters in parentheses.
// The server class below overrides these same signatures, so an entry changes together with its
// override.
#define VW_SERVICE_IServiceBaseDistanteEssai(METHODE)                  \
    METHODE(QByteArray, Flux)                                          \
    METHODE(QByteArray, AjouterGroupe, (const QString&, ANom))         \
    METHODE(QString, LecturesSeulesVues)
VW_SERVICE_INVOCABLE(IServiceBaseDistanteEssai, "{3F9A0C27-61B4-4D85-A2E3-7C15B8D0F496}", VW_SERVICE_IServiceBaseDistanteEssai)

inline constexpr int32_t AttributsBaseEssai = 128;

// The groups item of the server: each change becomes an "MA" command of its flow.
class TNetXiGroupesJournalEssai : public TNetXiGroupesEssai
{
    VW_CLASS(TNetXiGroupesJournalEssai, TNetXiGroupesEssai)
public:
    using TNetXiGroupesEssai::TNetXiGroupesEssai;
    void JournaliserCreation(uint32_t ANumero) override { Journaliser(0, ANumero); }
    void JournaliserModification(uint32_t ANumero) override { Journaliser(1, ANumero); }
    // The flow since the last call.
    QByteArray PrendreFlux()
    {
        // The bytes are taken first, because the stream that holds them is replaced just below.
        const QByteArray f = FFlux->Bytes();
        // The formatter was given a raw pointer to the stream, so it goes before the stream does,
        // and a new one is made on the new stream.
        FFormateur.reset();
        FFlux = std::make_unique<TBytesStream>();
        FFormateur = std::make_unique<TFormateurFluxCommandes>(FFlux.get());
        return f;
    }

private:
    void Journaliser(uint8_t AGenre, uint32_t ANumero)
    {
        std::unique_ptr<TCommandeModificationArticleElementaire, FreeObjectDeleter> c(
            NewObject<TCommandeModificationArticleElementaire>(this, AGenre, ANumero));
        FFormateur->EcrireCommande(c.get());
    }
    // Declared before the formatter, whose initialiser needs its address; members are destroyed in
    // reverse order, so the formatter also goes first.
    std::unique_ptr<TBytesStream> FFlux = std::make_unique<TBytesStream>();
    std::unique_ptr<TFormateurFluxCommandes> FFormateur = std::make_unique<TFormateurFluxCommandes>(FFlux.get());
};

class TNetBaseJournalEssai : public TNetBaseEssai2
{
    VW_CLASS(TNetBaseJournalEssai, TNetBaseEssai2)
public:
    using TNetBaseEssai2::TNetBaseEssai2;
    void CreerNetDonnees() override
    {
        // The unchecked cast in TServiceBaseDistanteEssai::Groupes relies on this class being
        // created under this name.
        CreerNetXi(&CreerNetXiDe<TNetXiGroupesJournalEssai>, TXiGroupesBaseEssai::StaticClass(), QStringLiteral("GROUPES"), {2, 0});
    }
};

class TInstanciateurBaseJournalEssai : public TInstanciateurBaseEssai
{
    VW_CLASS(TInstanciateurBaseJournalEssai, TInstanciateurBaseEssai)
public:
    void CreerBase(int32_t AGenre, TBaseXi*& ABaseXi, TNetBase*& ANetBase) override
    {
        ABaseXi = NewObject<TBaseXiEssai>();
        ANetBase = NewObject<TNetBaseJournalEssai>(AGenre, ABaseXi, 0, this, Information.Get());
    }
};

// Remembers the read-only flag that each call's annex data carried.
class TGestionDonneesAnnexesEssai : public TGestionDonneesAnnexesNetBase
{
    VW_OBJET_SERIALISABLE(TGestionDonneesAnnexesEssai, TGestionDonneesAnnexesNetBase)
public:
    using TGestionDonneesAnnexesNetBase::TGestionDonneesAnnexesNetBase;
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override
    {
        RefPtr<ITransactionBackendServices> t = TGestionDonneesAnnexesNetBase::LireDonneesAnnexes(AFormateur, AAutorisations);
        // Only a transaction of this type adds a mark: a read-only call followed by a writing one
        // leaves "10".
        if (auto* nb = dynamic_cast<TTransactionBackendServicesNetBase*>(t.Get())) Vus.append(nb->LectureSeule() ? u'1' : u'0');
        return t;
    }
    QString Vus;
};

class TServiceBaseDistanteEssai : public TAvecInterfaces<TServiceInvocable, IServiceBaseDistanteEssai>
{
    VW_CLASS(TServiceBaseDistanteEssai, TServiceInvocable)
public:
    TServiceBaseDistanteEssai(TListeProxiesServicesInvocables* AListe, TBaseInstanciee* ABase, TGestionDonneesAnnexesEssai* AAnnexes)
        : inherited(AListe), FBase(ABase), FAnnexes(AAnnexes)
    {
    }
    QByteArray Flux() override
    {
        TBytesStream flux;
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        f.SetContexteSerialisation(FBase->Base()->GetContexteSerialisation().Get());
        Groupes()->Serialiser(&f, TFSTout::Classe());
        return flux.Bytes();
    }
    QByteArray AjouterGroupe(const QString& ANom) override
    {
        // The flow returned also carries any change journaled earlier and not yet taken.
        FBase->Tables()->Groupe(ANom);
        return Groupes()->PrendreFlux();
    }
    QString LecturesSeulesVues() override { return FAnnexes->Vus; }

protected:
    void DeclarerProxies() override
    {
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(
                         NewObject<TProxyGeneriqueServiceInvocable>(DescriptionDe<IServiceBaseDistanteEssai>().Get(), 0xFFFFFFFF, false))
                         .Get());
    }

private:
    TNetXiGroupesJournalEssai* Groupes() const
    {
        return static_cast<TNetXiGroupesJournalEssai*>(FBase->Base()->GetNetDonnee(QStringLiteral("GROUPES")));
    }
    // Neither pointer is freed here, so the base and the handler must outlive the service.
    TBaseInstanciee* FBase;
    TGestionDonneesAnnexesEssai* FAnnexes;
};
