#include "database/base/RapportVerification.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "database/base/ExceptionsNet.h"
#include "database/base/NetXi.h"
#include "serialisation/ContexteSerialisation.h"
#include "core/Format.h"
#include "core/MetaInfo.h"
#include <QGuiApplication>
#include <algorithm>

VW_RESOURCESTRING(SRapportTableInconnue, "Rapport de vérification : la table persistante %s est inconnue");
VW_RESOURCESTRING(SErreursVerificationsFinLecture,
                  "---------------------------------------\r\nERREURS VERIFICATIONS FIN LECTURE");

namespace {
const TDeclarationsDemarrage GDeclarationsRapports(&DeclarerClassesRapportsVerification);
} // namespace

void DeclarerClassesRapportsVerification()
{
    TRapportVerificationListeNumeros::DeclarerMetaInfoClasse();
}

void TRapportVerificationListeNumeros::Completer()
{
    QList<uint32_t> restent;
    restent.reserve(Numeros.size());
    for (uint32_t n : Numeros)
        if (Table && Table->ArticleExiste(n)) restent.append(n);
    std::sort(restent.begin(), restent.end());
    restent.erase(std::unique(restent.begin(), restent.end()), restent.end());
    Numeros = restent;
}

void TRapportVerificationListeNumeros::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    RefPtr<IDelegueModifications> delegue;
    if (Table) Table->GetDelegueModifications(delegue);
    const auto persistance = Interroger<IPersistanceXi>(delegue);
    AFormateur->EcrireString(persistance ? persistance->GetNom() : QString());
    AFormateur->EcrireInteger(int32_t(Numeros.size()));
    for (uint32_t n : Numeros) {
        if (!Table) throw EExceptionArticleInexistant(nullptr, n);
        AFormateur->EcrireCardinal(Table->IdentDeNumeroExistant(n));
    }
}

void TRapportVerificationListeNumeros::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    const QString nom = AFormateur->LireString();
    const RefPtr<IContexteSerialisation> contexte = AFormateur->GetContexteSerialisation();
    TObject* o = nullptr;
    if (!contexte || !contexte->TryGetObjet(nom, o) || !o || !o->InheritsFrom(TNetXi::StaticClass()))
        throw Exception(Format(LoadResString(SRapportTableInconnue), {TexteCourtPourMessage(nom)}));
    TXiClientServeur_* table = static_cast<TNetXi*>(o)->Table();
    // a server's count: each entry is four bytes, checked before anything is sized
    const int32_t n = LireNombreElements(AFormateur, 4);
    QList<uint32_t> numeros;
    LireElementsAnnonces(
        AFormateur, n, [&](int64_t k) { numeros.resize(qsizetype(k)); },
        [&](int64_t debut, int64_t fin) {
            for (int64_t i = debut; i < fin; ++i) numeros[qsizetype(i)] = table->NumeroDeIdentExistant(AFormateur->LireCardinal());
        });
    Table = table;
    Numeros = numeros;
}

uint8_t OptionsVerificationFinLecture()
{
    uint8_t options = 0x24;
    // without a GUI application (a server program) there is no keyboard to ask
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier))
        options |= 1;
    return options;
}

void VerifierFinLecture(TVerificateurBase* AVerificateur, RefPtr<IErreur>& AErreur)
{
    AErreur = nullptr;
    if (!AVerificateur || AVerificateur->NombreControles() <= 0) return;
    const RefPtr<IOptionsVerification> options = CreerOptionsVerification(OptionsVerificationFinLecture(), {});
    const RefPtr<IResultat> resultat = AVerificateur->Verifier(options.Get());
    if (resultat) AjouterErreurFille(resultat.Get(), AErreur, LoadResString(SErreursVerificationsFinLecture));
}
