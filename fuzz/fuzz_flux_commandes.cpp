// Arbitrary bytes as a command flow received by a client copy of a base: replayed by the reader
// of command flows over two named items, one taking parameter changes and one delivering
// notifications to a live interlocutor. Nothing may crash, hang or leak; a flow that cannot be
// read ends in the one exception that stops the client copy.
#include "OptionsFuzzer.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/Interlocuteur.h"
#include "core/Diagnostic.h"
#include "database/base/CommandesModifications.h"
#include "serialisation/ContexteSerialisation.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Applies what it receives: parameter values are read by name, notifications delivered.
class TNetDonneeFuzz : public TCustomNetDonnee
{
    VW_CLASS(TNetDonneeFuzz, TCustomNetDonnee)
public:
    TNetDonneeFuzz(const QString& ANom, IInterlocuteur* AInterlocuteur) : inherited(nullptr, ANom), FInterlocuteur(AInterlocuteur) {}
    RefPtr<IResultat> LireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> LireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override
    {
        if (auto* mp = dynamic_cast<TCommandeModificationParametreBase*>(ACommande)) {
            int32_t v = 0;
            for (auto it = mp->FParametres.Valeurs().cbegin(); it != mp->FParametres.Valeurs().cend(); ++it)
                try {
                    mp->FParametres.TryGetInteger(it.key(), v);
                } catch (const Exception&) {
                }
        } else if (auto* no = dynamic_cast<TCommandeNotification*>(ACommande)) {
            no->Delivrer(FInterlocuteur);
        }
        return {};
    }

private:
    IInterlocuteur* FInterlocuteur;
};

void Ignorer(const QString&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    // One interlocutor for the process: a connected one holds its own route.
    static TInterlocuteur* const ici = [] {
        DefinirGestionnaireExceptionIgnoree(&Ignorer);
        DeclarerClassesCommandesModifications();
        auto* i = NewObject<TInterlocuteur>(1);
        i->AddRef();
        return i;
    }();
    std::unique_ptr<TNetDonneeFuzz, FreeObjectDeleter> params(NewObject<TNetDonneeFuzz>(QStringLiteral("PARAMS"), ici));
    std::unique_ptr<TNetDonneeFuzz, FreeObjectDeleter> notifs(NewObject<TNetDonneeFuzz>(QStringLiteral("NOTIFS"), ici));
    const RefPtr<TContexteSerialisation> contexte(NewObject<TContexteSerialisation>());
    contexte->SetObjet(QStringLiteral("PARAMS"), params.get());
    contexte->SetObjet(QStringLiteral("NOTIFS"), notifs.get());
    std::unique_ptr<TLectureEcritureCommandesModifications, FreeObjectDeleter> lecteur(
        NewObject<TLectureEcritureCommandesModifications>(contexte.Get(), nullptr));
    TGestionnaireInvocateursMultiples evenements(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    const QByteArray flux(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    try {
        lecteur->LireCommandes(flux, &evenements, false, true);
    } catch (const EExceptionArretClientNecessaire&) {
    }
    return 0;
}
