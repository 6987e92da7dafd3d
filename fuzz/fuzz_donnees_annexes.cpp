// Arbitrary bytes as what a persisted base receives around its service calls: the annex data of
// a call (read with the flags of the next four bytes, the call then begun and ended), the stored
// form of an annex-data handler, and a verification report naming the base's items. The first
// byte chooses. Nothing may crash, hang or leak; a bad input ends in an exception.
#include "OptionsFuzzer.h"
#include "database/base/NetBaseEssai_testsupport.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct TMonde
{
    TMonde()
    {
        TSetupBaseXi::SetBaseTrans(Base.Tables(), Fournisseur.Get());
        Base.Base()->SetVersionBase({2, 0}, false);
        for (int i = 0; i < 3; ++i) Base.Tables()->Groupe(QStringLiteral("Groupe %1").arg(i));
    }
    ~TMonde()
    {
        FinirTransactions();
        TSetupBaseXi::SetBaseTrans(Base.Tables(), nullptr);
    }
    void FinirTransactions()
    {
        while (RefPtr<ITransactionBase> t = Fournisseur->GetTransactionCourante()) Fournisseur->SetTransactionCourante(t->GetTransactionParente().Get());
    }
    RefPtr<TInstanciateurBaseEssai> Instanciateur{NewObject<TInstanciateurBaseEssai>()};
    TBaseInstanciee Base{Instanciateur.Get()};
    RefPtr<TFournisseurTransactionsEssai> Fournisseur{NewObject<TFournisseurTransactionsEssai>(Base.Tables())};
};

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
    if (ATaille < 1) return 0;
    QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    // Making the base is most of an input's cost: one serves 64 inputs, what they leave (their
    // transactions) taken away after each; what they add to it stays until the next one.
    static TMonde* monde = nullptr;
    static int entrees = 0;
    if (!monde || ++entrees % 64 == 0) {
        delete monde;
        monde = new TMonde;
    }
    TMonde& m = *monde;
    try {
        switch (AData[0] % 3) {
        case 0: {
            uint32_t autorisations = 0;
            if (octets.size() >= 4) {
                std::memcpy(&autorisations, octets.constData(), 4);
                octets.remove(0, 4);
            }
            const RefPtr<TGestionDonneesAnnexesNetBase> g(
                NewObject<TGestionDonneesAnnexesNetBase>(m.Base.Base(), m.Base.Tables(), nullptr, nullptr));
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
            if (const RefPtr<ITransactionBackendServices> t = g->LireDonneesAnnexes(&f, autorisations)) {
                t->Debuter(nullptr);
                m.Base.Tables()->Groupe(QStringLiteral("pendant l'appel"));
                t->Terminer((AData[0] & 0x80) != 0);
            }
            break;
        }
        case 1: {
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
            f.SetContexteSerialisation(m.Base.Base()->GetContexteSerialisation().Get());
            const RefPtr<IGestionDonneesAnnexes> g = f.DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe());
            if (g) {
                TBytesStream sortie;
                TBinaryFormatter s(QStringConverter::Utf8, &sortie, false);
                g->EcrireDonneesAnnexes(&s, 0);
            }
            break;
        }
        default: {
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
            f.SetContexteSerialisation(m.Base.Base()->GetContexteSerialisation().Get());
            const RefPtr<IInterface> o =
                f.DeserialiserInterface(TFSTout::Classe(), TExpectedKind{TRapportVerificationListeNumeros::StaticClass(), nullptr});
            if (auto* r = dynamic_cast<TRapportVerificationListeNumeros*>(o.Get())) r->Completer();
        }
        }
    } catch (const std::exception&) {
    }
    m.FinirTransactions();
    return 0;
}
