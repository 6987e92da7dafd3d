#include "database/base/CommandesArticles.h"
#include "database/base/ChiffrementsDifferes.h"
#include "core/ConversionDynamique.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/Serialisation.h"
#include <QScopeGuard>
#include <QSet>
#include <cstring>
#include <memory>

VW_RESOURCESTRING(SCibleArticleInconnue, "La table persistante %s est inconnue");

namespace {

const QString NomTagArticle = QStringLiteral("MA");
const QString NomTagSuppression = QStringLiteral("SB");
constexpr TGUID GuidTagArticle = TGUID::Parse("{51FE3DCF-49BA-482C-843B-55AB0950D83A}");
constexpr TGUID GuidTagSuppression = TGUID::Parse("{69DECF60-36C0-41A3-B2EF-A677B394C15C}");

// A stream block of a binary formatter (UInt32 length, then the bytes), checked against the
// bytes that remain before it is allocated; a stream that cannot tell grows with what arrives.
QByteArray LireBloc(IFormatter* AFormateur)
{
    const int64_t taille = AFormateur->LireLongWord();
    const int64_t restant = OctetsRestantsFormateur(AFormateur);
    if (restant >= 0) {
        if (taille > restant) throw ERangeError(LoadResString(SErreurLectureDuFlux));
        QByteArray b(qsizetype(taille), Qt::Uninitialized);
        AFormateur->LireBuffer(b.data(), taille);
        return b;
    }
    constexpr int64_t morceau = 64 * 1024;
    QByteArray b;
    while (b.size() < taille) {
        const qsizetype debut = b.size();
        b.resize(debut + qsizetype(std::min<int64_t>(morceau, taille - debut)));
        AFormateur->LireBuffer(b.data() + debut, b.size() - debut);
    }
    return b;
}

// The stream an article block is written into, behind room kept for the bytes that go before it.
// No class of its own: a binary formatter takes it for the byte stream it is and writes the record
// in place (its fields, its enciphered bytes), as into a byte stream.
class TFluxBlocArticle : public TBytesStream
{
public:
    // Empty, then ATete bytes of room, the position after them.
    void ReserverTete(int64_t ATete)
    {
        Reinitialiser();
        AjusterCapacite(ATete);
        FTaille = FPosition = ATete;
    }
    // Into that room, from ADebut.
    void EcrireTete(int64_t ADebut, const void* AOctets, int64_t ATaille)
    {
        std::memcpy(FTampon.data() + ADebut, AOctets, size_t(ATaille));
    }
};

} // namespace

void TCommandeModificationArticle::LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    LireCibleTable(AFormateur, AContexte, ConversionDynamique<TFormateurFluxCommandes>(AFormateur));
}

void TCommandeModificationArticle::LireCibleTable(IFormatter* AFormateur, IContexteSerialisation* AContexte,
                                                  TFormateurFluxCommandes* AFlux)
{
    LireCible(AFormateur, AContexte, AFlux);
    bool table = false;
    if (FCible) {
        const TClass classe = FCible->ClassType();
        table = classe == FClasseCibleTable || FCible->InheritsFrom(TNetXi::StaticClass());
        if (table) FClasseCibleTable = classe;
    }
    if (!table || !Table()->Table())
        throw Exception(Format(LoadResString(SCibleArticleInconnue), {FCible ? TexteCourtPourMessage(FCible->Nom()) : QString()}));
}

// ---- TArticleNetXiSerialise

TArticleNetXiSerialise::TArticleNetXiSerialise(TNetXi* ATable, uint32_t ANumero)
    : inherited(false), FTable(ATable), FEnregistrement(ATable->CreerEnregistrement())
{
    if (ANumero != 0) FIdent = FTable->PreparerArticleSerialise(ANumero, FEnregistrement, true);
}

TArticleNetXiSerialise::~TArticleNetXiSerialise()
{
    FTable->LibererEnregistrement(FEnregistrement);
}

void TArticleNetXiSerialise::Preparer(uint32_t ANumero)
{
    // a record taken anew is already cleared; one still holding an article is cleared first
    const bool vierge = !FEnregistrement;
    if (vierge) FEnregistrement = FTable->CreerEnregistrement();
    FIdent = ANumero != 0 ? FTable->PreparerArticleSerialise(ANumero, FEnregistrement, vierge) : 0;
}

void TArticleNetXiSerialise::RendreEnregistrement()
{
    FTable->LibererEnregistrement(std::exchange(FEnregistrement, nullptr));
    FIdent = 0;
}

void TArticleNetXiSerialise::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    EcrireContenu(AFormateur, AFormateur->GetContexteSerialisation().Get());
}

void TArticleNetXiSerialise::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    LireContenu(AFormateur, AFormateur->GetContexteSerialisation().Get());
}

void TArticleNetXiSerialise::EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    AFormateur->EcrireCardinal(FIdent);
    FTable->EcrireArticleFormateur(AFormateur, AContexte, FEnregistrement);
}

void TArticleNetXiSerialise::LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    FIdent = AFormateur->LireCardinal();
    FTable->LireArticleFormateur(AFormateur, AContexte, FEnregistrement);
}

// ---- "MA"

TCommandeModificationArticleElementaire::TCommandeModificationArticleElementaire(TNetXi* ATable, uint8_t AGenre,
                                                                                 uint32_t ANumero)
    : TCommandeModificationArticle(ATable), FGenre(AGenre), FArticle(NewObject<TArticleNetXiSerialise>(ATable, ANumero))
{
}

TCommandeModificationArticleElementaire::~TCommandeModificationArticleElementaire()
{
    RendreArticleLu();
}

void TCommandeModificationArticleElementaire::RendreArticleLu()
{
    if (FEnregistrementLu) Table()->LibererEnregistrement(std::exchange(FEnregistrementLu, nullptr));
    FArticleLu = false;
    FIdentLu = 0;
}

void TCommandeModificationArticleElementaire::EcrireArticle(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    if (FArticle) {
        FArticle->EcrireContenu(AFormateur, AContexte);
        return;
    }
    AFormateur->EcrireCardinal(FIdentLu);
    Table()->EcrireArticleFormateur(AFormateur, AContexte, FEnregistrementLu);
}

void TCommandeModificationArticleElementaire::Preparer(uint8_t AGenre, uint32_t ANumero)
{
    FGenre = AGenre;
    if (!FArticle) FArticle.reset(NewObject<TArticleNetXiSerialise>(Table(), ANumero));
    else FArticle->Preparer(ANumero);
}

void TCommandeModificationArticleElementaire::Rendre()
{
    if (FArticle) FArticle->RendreEnregistrement();
}

RefPtr<IMetaInfo> TCommandeModificationArticleElementaire::GetMetaInfo()
{
    return TSingletonMetaInfo::GetMetaInfo(GuidTagArticle, NomTagArticle);
}

void TCommandeModificationArticleElementaire::EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    if (!ConversionDynamique<IBinaryFormatter>(AFormateur)) {
        DecoderArticle();
        throw Exception(LoadResString(SErreurEcritureDansLeFlux));
    }
    EcrireContenuBinaire(AFormateur, AContexte);
}

void TCommandeModificationArticleElementaire::EcrireContenuBinaire(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    DecoderArticle();
    // the target's name as TCommandeModification::EcrireContenu writes it
    static const QString sansCible;
    const QString& nom = FCible ? FCible->Nom() : sansCible;
    const QStringConverter::Encoding encodage = AFormateur->GetEncodage();
    if (!FNomEcritConnu || FEncodageNomEcrit != encodage || FNomEcrit != nom) {
        FNomEcritConnu = false;
        TBytesStream octets;
        TBinaryFormatter ecrivain(encodage, &octets, false);
        ecrivain.EcrireString(nom);
        FOctetsNomEcrit = octets.Bytes();
        FNomEcrit = nom;
        FEncodageNomEcrit = encodage;
        FNomEcritConnu = true;
    }
    // Every journalled change comes here: the block's stream and formatter are the thread's,
    // kept from one command to the next (a nested write gets its own).
    struct TEcritureBloc
    {
        TFluxBlocArticle Flux;
        TBinaryFormatter Formateur{QStringConverter::Utf8, &Flux, false};
        bool Occupee = false;
    };
    static thread_local TEcritureBloc commune;
    // a pointer, not an optional: an empty optional of this size still costs its set-up per command
    std::unique_ptr<TEcritureBloc> propre;
    if (commune.Occupee) propre = std::make_unique<TEcritureBloc>();
    TEcritureBloc& e = propre ? *propre : commune;
    e.Occupee = true;
    // room for the name, the kind and the block's size, filled in once the block is written, so
    // that the command's content goes out in one write
    const int64_t tailleNom = FOctetsNomEcrit.size();
    const int64_t tete = tailleNom + 8;
    e.Flux.ReserverTete(tete);
    e.Flux.EcrireTete(0, FOctetsNomEcrit.constData(), tailleNom);
    e.Formateur.SetEncodage(encodage);
    e.Formateur.SetContexteSerialisation(AContexte);
    const auto liberer = qScopeGuard([&e] {
        e.Formateur.SetContexteSerialisation(nullptr);
        e.Occupee = false;
    });
    // a journal's command: the record's enciphering waits in the journal's lot, its room then
    // moving with the block into the command's stream
    const TBinaryFormatter* binaire = ConversionDynamique<TBinaryFormatter>(AFormateur);
    TMemoryStream* sortie = binaire ? binaire->FluxMemoire() : nullptr;
    TChiffrementsDifferes* lot = TChiffrementsDifferes::Courant(sortie);
    const int32_t differes = lot ? lot->Nombre() : 0;
    {
        const TChiffrementsDifferes::TOuverture ouverture(lot, lot ? &e.Flux : nullptr);
        EcrireArticle(&e.Formateur, AContexte);
    }
    // after the name, the kind as an Int32, then the same bytes as IBinaryFormatter::EcrireFlux:
    // the size as a UInt32, then the block (a binary formatter writes numbers as they lie in memory)
    const int64_t taille = e.Flux.TailleMemoire() - tete;
    TBinaryFormatter::VerifierTailleBloc(taille);
    const int32_t genre = FGenre;
    const uint32_t tailleBloc = uint32_t(taille);
    e.Flux.EcrireTete(tailleNom, &genre, 4);
    e.Flux.EcrireTete(tailleNom + 4, &tailleBloc, 4);
    const int64_t position = lot ? sortie->GetPosition() : 0;
    AFormateur->EcrireBuffer(e.Flux.Memory(), e.Flux.TailleMemoire());
    if (lot) lot->Decaler(differes, position);
}

void TCommandeModificationArticleElementaire::LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    RendreArticleLu();   // to the table it came from
    FBlocLu = false;
    FBloc = QByteArray();
    // the flow and the context a replay's command read again holds already are kept (below)
    auto* fluxCommandes = ConversionDynamique<TFormateurFluxCommandes>(AFormateur);
    LireCibleTable(AFormateur, AContexte, fluxCommandes);
    const int32_t genre = fluxCommandes ? fluxCommandes->LireEntierFlux() : AFormateur->LireInteger();
    if (genre != 0 && genre != 1) throw ERangeError(LoadResString(SErreurLectureDuFlux));
    FGenre = uint8_t(genre);
    // a command flow's formatter is a binary one
    if (!fluxCommandes && !ConversionDynamique<IBinaryFormatter>(AFormateur)) throw ERangeError(LoadResString(SErreurLectureDuFlux));
    FArticle.reset();
    // a replayed flow's block is kept as a view on the flow's bytes
    if (!fluxCommandes || !fluxCommandes->LireBlocPartage(FBloc, FSourceBloc)) {
        FSourceBloc = QByteArray();
        FBloc = LireBloc(AFormateur);
    }
    FBlocLu = true;
    FEncodage = AFormateur->GetEncodage();
    if (FContexte.Get() != AContexte) FContexte = AContexte;
}

bool TCommandeModificationArticleElementaire::PreparerRelecture()
{
    // one made for writing keeps its article
    if (FArticle) return false;
    RendreArticleLu();
    FBlocLu = false;
    FBloc = QByteArray();
    // the flow and the context stay for the next command of the replay, which lets this one go
    // at its end; one that read its own copy of the bytes holds neither
    if (FSourceBloc.isNull()) FContexte = nullptr;
    return true;
}

void TCommandeModificationArticleElementaire::DecoderArticle(bool AAnnoncer)
{
    if (FArticle || FArticleLu) return;
    if (!FBlocLu) throw ERangeError(LoadResString(SErreurLectureDuFlux));
    // as TArticleNetXiSerialise reads it, into a record of the table's
    TNetXi* table = Table();
    TConteneurParametre* enregistrement = table->CreerEnregistrement();
    IFormatter* f = table->OuvrirLecture(FBloc, FEncodage, FContexte.Get());
    uint32_t ident = 0;
    try {
        ident = f->LireCardinal();
        // the article a replayed change replaces lies far in memory: it comes while the record is
        // deciphered, and what its values point to while the change begins (a command written
        // out leaves the table and its index alone)
        TXiClientServeur_* t = AAnnoncer && FGenre == 1 ? table->Table() : nullptr;
        const uint32_t numero = t ? t->NumeroDeIdent(ident) : 0;
        if (numero) t->AnnoncerArticle(numero);
        table->LireArticleFormateur(f, FContexte.Get(), enregistrement);
        if (numero) t->AnnoncerValeursArticle(numero);
    } catch (...) {
        table->FermerLecture();
        table->LibererEnregistrement(enregistrement);
        throw;
    }
    table->FermerLecture();
    FArticleLu = true;
    FIdentLu = ident;
    FEnregistrementLu = enregistrement;
    FBloc = QByteArray();
    FBlocLu = false;
    // a replay's command (its bytes a view on the flow) keeps the flow and the context for its
    // next read; any other lets them go now
    if (FSourceBloc.isNull()) FContexte = nullptr;
}

const void* TCommandeModificationArticleElementaire::GetEnregistrement()
{
    DecoderArticle();
    return (FArticle ? FArticle->Enregistrement() : FEnregistrementLu)->AdresseValeur();
}

uint32_t TCommandeModificationArticleElementaire::GetIdent()
{
    DecoderArticle();
    return FArticle ? FArticle->Ident() : FIdentLu;
}

RefPtr<IResultat> TCommandeModificationArticleElementaire::Executer(TNetXi* ATable)
{
    DecoderArticle(true);
    return ATable->ExecuterCommandeArticle(GetEnregistrement(), FGenre, GetIdent());
}

// ---- "SB"

TCommandeSuppressionArticles::TCommandeSuppressionArticles(TNetXi* ATable, std::span<const uint32_t> ANumeros)
    : TCommandeModificationArticle(ATable)
{
    for (uint32_t n : ANumeros) {
        FIdents.append(ATable->Table()->IdentDeNumeroExistant(n));
        FNumeros.append(n);
    }
}

RefPtr<IMetaInfo> TCommandeSuppressionArticles::GetMetaInfo()
{
    return TSingletonMetaInfo::GetMetaInfo(GuidTagSuppression, NomTagSuppression);
}

void TCommandeSuppressionArticles::EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    TCommandeModification::EcrireContenu(AFormateur, AContexte);
    AFormateur->EcrireInteger(int32_t(FIdents.size()));
    for (uint32_t ident : FIdents) AFormateur->EcrireCardinal(ident);
}

void TCommandeSuppressionArticles::LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    TCommandeModificationArticle::LireContenu(AFormateur, AContexte);
    const int32_t n = LireNombreElements(AFormateur, 4);
    TXiClientServeur_* table = Table()->Table();
    FIdents.clear();
    FNumeros.clear();
    QSet<uint32_t> vus;
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t ident = AFormateur->LireCardinal();
        if (vus.contains(ident)) continue;
        vus.insert(ident);
        const uint32_t numero = table->NumeroDeIdent(ident);
        if (numero == 0) continue;
        FIdents.append(ident);
        FNumeros.append(numero);
    }
}

RefPtr<IResultat> TCommandeSuppressionArticles::Executer(TNetXi* ATable)
{
    return ATable->ExecuterSuppressionArticles(std::span<const uint32_t>(FNumeros.constData(), size_t(FNumeros.size())));
}
