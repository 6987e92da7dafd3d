/*
 * Converts between what a call holds in memory and what can travel: article numbers become
 * identifiers and back, and an article's record is handed to its table's item. Each serialiser has
 * two levels. Its description, written by Serialiser and read by Deserialiser, names the table's
 * item, which the reader looks up in its own serialisation context. Its values, written by
 * EcrireValeur and read by LireValeur, then rely on the table found that way, so a received
 * description must be read before any value. The trace format is for reading by people: it is
 * written, but Deserialiser returns at once for it.
 */
#include "database/base/SerialisateursArticles.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "database/base/NetXi.h"
#include "serialisation/invocation/OutilsSerialisateur.h"
#include <cstring>

using namespace OutilsSerialisateur;

VW_RESOURCESTRING(SPasUneTablePersistee, "%s n'est pas une table persistée");
VW_RESOURCESTRING(SSansConteneurGenre, "Le genre de l'article n'est pas transmis avec son numéro");

namespace {

void EcrireElementChaine(IFormatter* F, const QString& ANom, const QString& AValeur)
{
    F->EcrireDebutElement(ANom);
    F->EcrireString(AValeur);
    F->EcrireFinElement();
}

// The name of the persisted item of a table: its delegate's.
QString NomItemDe(TXiClientServeur_* ATable)
{
    // An empty name stands for no table, and also for a delegate that does not offer
    // IPersistanceXi.
    if (!ATable) return {};
    RefPtr<IDelegueModifications> d;
    ATable->GetDelegueModifications(d);
    const RefPtr<IPersistanceXi> p = Interroger<IPersistanceXi>(d);
    return p ? p->GetNom() : QString();
}

// The persisted item of that name in the formatter's context.
TNetXi* NetXiDuContexte(IFormatter* F, const QString& ANom)
{
    const RefPtr<IContexteSerialisation> c = F->GetContexteSerialisation();
    // No context, an unknown name and an object of another class all end as a null item, so the
    // next line refuses them with the same message.
    auto* item = c ? dynamic_cast<TNetXi*>(c->GetObjet(ANom)) : nullptr;
    if (!item || !item->Table()) throw Exception(Format(LoadResString(SPasUneTablePersistee), ANom));
    return item;
}

TXiClientServeur_* TableDuContexte(IFormatter* F, const QString& ANom)
{
    return NetXiDuContexte(F, ANom)->Table();
}

// A peer's description of a number must keep its four bytes: the value is read as a Cardinal.
void VerifierTailleNumero(const TSerialisateurParametreRaw& AS)
{
    // The sizes come from the peer. LireNumero and EcrireNumero copy four bytes whatever the
    // description says, so another size would make them overrun the container.
    if (AS.TailleUtile != 4 || AS.Taille != 4) ErreurLecture();
}

uint32_t LireNumero(TConteneurParametre* C)
{
    uint32_t n;
    // Copying bytes avoids any assumption about the alignment of the container's address.
    std::memcpy(&n, C->AdresseValeur(), 4);
    return n;
}

void EcrireNumero(TConteneurParametre* C, uint32_t ANumero)
{
    std::memcpy(C->AdresseValeur(), &ANumero, 4);
}

} // namespace

// ---- TSerialisateurArticle

TSerialisateurArticle::TSerialisateurArticle(TXiClientServeur_* ATable, TNetXi* ANetXi)
    : FTable(ATable), FNetXi(ANetXi), FInterne(ATable ? ATable->GetSerialisateurArticle() : nullptr)
{
    if (Interne()) FStockage = Interne()->Stockage();
}

// Null when there is no table or when its record has no usable serialiser. The methods that
// forward to it test for this first.
TSerialisateurParametre* TSerialisateurArticle::Interne() const
{
    return Local(FInterne.Get());
}

QString TSerialisateurArticle::NomNetTable() const
{
    if (FNetXi) return FNetXi->GetNom();
    return NomItemDe(FTable);
}

TNetXi* TSerialisateurArticle::NetXiPour(IFormatter* F)
{
    // Looked up once and then kept, so the first value needs a formatter with a context if no item
    // was given to the constructor. The name comes from the table's delegate, as FNetXi is still
    // null at this point.
    if (!FNetXi) FNetXi = NetXiDuContexte(F, NomNetTable());
    return FNetXi;
}

void TSerialisateurArticle::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        TSerialisateurParametre::Serialiser(F, AFormat);
        EcrireElementChaine(F, QStringLiteral("NomNetTable"), NomNetTable());
        return;
    }
    // The name is all that travels: size, storage and alignment are taken again from the reader's
    // own table.
    F->EcrireString(NomNetTable());
}

void TSerialisateurArticle::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    TNetXi* item = NetXiDuContexte(F, F->LireString());
    // Kept in a local until it has been checked, so a refused description leaves this object's
    // fields unchanged.
    RefPtr<ISerialisateurParametre> interne = item->Table()->GetSerialisateurArticle();
    // A table whose record has no serialiser cannot carry its articles.
    if (!Local(interne.Get())) throw Exception(Format(LoadResString(SPasUneTablePersistee), item->GetNom()));
    FNetXi = item;
    FTable = item->Table();
    FInterne = std::move(interne);
    // Must follow the assignment of FInterne, which Interne() reads; the local was emptied by the
    // move.
    FStockage = Interne()->Stockage();
}

TConteneurParametre* TSerialisateurArticle::CreerConteneur(const QString& ANom)
{
    if (!Interne()) return TSerialisateurParametre::CreerConteneur(ANom);
    return Interne()->CreerConteneur(ANom);
}

void TSerialisateurArticle::LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer)
{
    // Takes the same branch as CreerConteneur, so a container is released by the serialiser that
    // made it.
    if (!Interne()) return TSerialisateurParametre::LibererConteneur(AConteneur, ALiberer);
    Interne()->LibererConteneur(AConteneur, ALiberer);
}

void TSerialisateurArticle::CopierValeur(const void* ASource, void* ADestination, bool ALiberer)
{
    if (Interne()) Interne()->CopierValeur(ASource, ADestination, ALiberer);
}

void TSerialisateurArticle::EffacerValeur(void* AAdresse, bool ALiberer)
{
    if (Interne()) Interne()->EffacerValeur(AAdresse, ALiberer);
}

int32_t TSerialisateurArticle::GetTaille()
{
    // Zero without an inner serialiser: there is no record to size.
    return Interne() ? Interne()->GetTaille() : 0;
}

int32_t TSerialisateurArticle::GetAlignement()
{
    return Interne() ? Interne()->GetAlignement() : TSerialisateurParametre::GetAlignement();
}

bool TSerialisateurArticle::EstGere()
{
    return Interne() && Interne()->EstGere();
}

void TSerialisateurArticle::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    // The item does the writing, since the form of the record depends on its table. The temporary
    // reference to the context lasts until the call returns.
    NetXiPour(F)->EcrireArticleParametre(C->AdresseValeur(), F, F->GetContexteSerialisation().Get());
}

void TSerialisateurArticle::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    NetXiPour(F)->LireArticleParametre(C->AdresseValeur(), F, F->GetContexteSerialisation().Get());
}

// ---- TSerialisateurNumeroArticle

TSerialisateurNumeroArticle::TSerialisateurNumeroArticle(TXiClientServeur_* ATable)
    : TSerialisateurParametreRaw(4, 4), FTable(ATable)
{
}

void TSerialisateurNumeroArticle::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    // The two sizes go first and the name after them; Deserialiser reads them in this order.
    TSerialisateurParametreRaw::Serialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        EcrireElementChaine(F, QStringLiteral("NomTable"), NomItemDe(FTable));
        return;
    }
    F->EcrireString(NomItemDe(FTable));
}

void TSerialisateurNumeroArticle::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    TSerialisateurParametreRaw::Deserialiser(F, AFormat);
    // Checked before the table is looked up, so FTable is not changed by a description of the
    // wrong size.
    VerifierTailleNumero(*this);
    FTable = TableDuContexte(F, F->LireString());
}

void TSerialisateurNumeroArticle::EcrireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    const uint32_t n = LireNumero(C);
    // Without a table the number goes out as it is. With one, the second article created may
    // travel as identifier 2 whatever its number.
    F->EcrireCardinal(FTable ? FTable->IdentDeNumeroExistant(n) : n);
}

void TSerialisateurNumeroArticle::LireValeur(TConteneurParametre* C, IFormatter* F, TypeClasseFormatSerialisation, bool)
{
    const uint32_t ident = F->LireCardinal();
    // The conversion runs before the container is written, so an unknown identifier raises and
    // leaves the container as it was.
    EcrireNumero(C, FTable ? FTable->NumeroDeIdentExistant(ident) : ident);
}

// ---- TSerialisateurNumeroEtGenreArticle

TSerialisateurNumeroEtGenreArticle::TSerialisateurNumeroEtGenreArticle(std::vector<TXiClientServeur_*> ATables)
    : TSerialisateurParametreRaw(4, 4), FTables(std::move(ATables))
{
}

TXiClientServeur_* TSerialisateurNumeroEtGenreArticle::TableDuGenre(uint8_t AGenre) const
{
    // The kind is the index in the list. With two tables, kind 7 is out of range and is treated
    // like a kind without table.
    return AGenre < FTables.size() ? FTables[AGenre] : nullptr;
}

void TSerialisateurNumeroEtGenreArticle::Serialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    TSerialisateurParametreRaw::Serialiser(F, AFormat);
    if (EstFormat(AFormat, TFSPourTrace::Classe())) {
        F->EcrireDebutElement(QStringLiteral("Tables"));
        for (TXiClientServeur_* t : FTables) EcrireElementChaine(F, QStringLiteral("Table"), t ? NomItemDe(t) : QStringLiteral("NIL"));
        F->EcrireFinElement();
        return;
    }
    F->EcrireInteger(int32_t(FTables.size()));
    // A null table is written as an empty name rather than skipped, because the position in the
    // list is the kind.
    for (TXiClientServeur_* t : FTables) F->EcrireString(NomItemDe(t));
}

void TSerialisateurNumeroEtGenreArticle::Deserialiser(IFormatter* F, TypeClasseFormatSerialisation AFormat)
{
    if (EstFormat(AFormat, TFSPourTrace::Classe())) return;
    TSerialisateurParametreRaw::Deserialiser(F, AFormat);
    VerifierTailleNumero(*this);
    // Each name takes at least its 4-byte length.
    const int32_t n = LireNombreElements(F, 4);
    std::vector<TXiClientServeur_*> tables;
    for (int32_t i = 0; i < n; ++i) {
        const QString nom = F->LireString();
        // An empty name gives a null entry and so keeps the following kinds at their index.
        tables.push_back(nom.isEmpty() ? nullptr : TableDuContexte(F, nom));
    }
    // Replaces the list only once all the names have been found; a failure halfway keeps the
    // former tables.
    FTables = std::move(tables);
}

void TSerialisateurNumeroEtGenreArticle::EcrireValeur(TConteneurParametre* C, IFormatter* F,
                                                      TypeClasseFormatSerialisation, bool)
{
    // The kind is held outside this container, so the caller must have coupled the one that holds
    // it before writing.
    if (C->GetNombreConteneursCouples() < 1) throw Exception(LoadResString(SSansConteneurGenre));
    // Takes the first byte alone, whatever the size of the coupled value.
    const uint8_t genre = *static_cast<const uint8_t*>(C->GetConteneursCouples(0)->AdresseValeur());
    const uint32_t n = LireNumero(C);
    TXiClientServeur_* t = TableDuGenre(genre);
    // The kind goes first because the reader needs it to choose the table for the identifier.
    F->EcrireByte(genre);
    F->EcrireCardinal(t ? t->IdentDeNumeroExistant(n) : n);
}

void TSerialisateurNumeroEtGenreArticle::LireValeur(TConteneurParametre* C, IFormatter* F,
                                                     TypeClasseFormatSerialisation, bool)
{
    // The kind comes from the stream, so reading needs no coupled container; none is updated
    // either.
    const uint8_t genre = F->LireByte();
    const uint32_t ident = F->LireCardinal();
    TXiClientServeur_* t = TableDuGenre(genre);
    EcrireNumero(C, t ? t->NumeroDeIdentExistant(ident) : ident);
}

void DeclarerSerialisateursArticles()
{
    TSerialisateurArticle::DeclarerMetaInfoClasse();
    TSerialisateurNumeroArticle::DeclarerMetaInfoClasse();
    TSerialisateurNumeroEtGenreArticle::DeclarerMetaInfoClasse();
}
