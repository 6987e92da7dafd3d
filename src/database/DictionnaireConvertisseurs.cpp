/*
 * Registers converters by name, runs them after a whole read or after a given table, and gathers
 * what they report under one parent error. Registration first goes through Stocker, which settles
 * ownership; only a converter it accepts can join the post-reading names or the lists per table
 * class. Translations use no such list and look their converter up by name at each call. Removal
 * and destruction clear those lists before the object is freed, an order any new list must follow.
 */
#include "database/DictionnaireConvertisseurs.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SConvertisseurInconnu, "Convertisseur inconnu : %s");
VW_RESOURCESTRING(STranslationEnDouble, "Translation déjà définie pour la valeur %d");
VW_RESOURCESTRING(SParentPostLecture, "---------------------------------------\r\nCONVERTISSEURS TraiterPostLecture");
VW_RESOURCESTRING(SParentPostTable, "Erreurs");

void TTranslateurCardinal::AjouterTranslation(uint32_t AAncienneValeur, uint32_t ANouvelleValeur)
{
    if (FValeurs.contains(AAncienneValeur)) throw EListError(Format(LoadResString(STranslationEnDouble), AAncienneValeur));
    FValeurs.insert(AAncienneValeur, ANouvelleValeur);
}

// 0 also means that the value has no pair: with only 3 → 7 stored, 3 gives 7 and 4 gives 0.
uint32_t TTranslateurCardinal::Translater(uint32_t AAncienneValeur)
{
    if (AAncienneValeur == 0) return 0;
    return FValeurs.value(AAncienneValeur, 0);
}

TDictionnaireConvertisseurs::~TDictionnaireConvertisseurs()
{
    // These lists hold references of their own, dropped while the objects still exist.
    FConvertisseursPostTable.clear();
    for (TEntree& e : FDictionnaire) Liberer(e);
}

void TDictionnaireConvertisseurs::Liberer(TEntree& AEntree)
{
    // Freed with the last reference, which is ours unless a caller still holds one.
    if (AEntree.Objet) AEntree.Objet->Liberer();
    AEntree.Objet = nullptr;
    AEntree.Reference = nullptr;
}

// Takes charge of the object in both cases: on a taken name the first converter stays and the new
// one is freed, so a caller must not touch its pointer after false.
bool TDictionnaireConvertisseurs::Stocker(const QString& ANom, TObjetInterfacable* AConvertisseur)
{
    TEntree e{RefPtr<IInterface>(static_cast<IInterface*>(AConvertisseur)), AConvertisseur};
    if (FDictionnaire.contains(ANom)) {
        Liberer(e);
        return false;
    }
    FDictionnaire.insert(ANom, e);
    return true;
}

void TDictionnaireConvertisseurs::AjouterConvertisseur(const QString& ANom, TObjetInterfacable* AConvertisseur)
{
    if (!AConvertisseur || !Stocker(ANom, AConvertisseur)) return;
    if (Interroger<IConvertisseurPostLecture>(AConvertisseur)) FListeConvertisseursPostLecture << ANom;
}

void TDictionnaireConvertisseurs::AjouterConvertisseurPostTable(const QString& ANom, TObjetInterfacable* AConvertisseur,
                                                               const std::vector<TClass>& AExecuterApres)
{
    if (!AConvertisseur || !Stocker(ANom, AConvertisseur)) return;
    RefPtr<IConvertisseurPostTable> c = Interroger<IConvertisseurPostTable>(AConvertisseur);
    // Without this interface the converter stays registered by name but runs after no table.
    if (!c) return;
    // A class given twice puts the converter twice in its list, and it then runs twice.
    for (TClass classe : AExecuterApres) FConvertisseursPostTable[classe].push_back(c);
}

void TDictionnaireConvertisseurs::AjouterTranslateurCardinal(const QString& ANom)
{
    AjouterConvertisseur(ANom, NewObject<TTranslateurCardinal>());
}

TObjetInterfacable* TDictionnaireConvertisseurs::Convertisseur(const QString& ANom) const
{
    const auto it = FDictionnaire.constFind(ANom);
    if (it == FDictionnaire.constEnd()) throw EListError(Format(LoadResString(SConvertisseurInconnu), ANom));
    return it->Objet;
}

void TDictionnaireConvertisseurs::AjouterTranslation(const QString& ANom, uint32_t AAncienneValeur, uint32_t ANouvelleValeur)
{
    if (RefPtr<ITranslateurCardinal> t = Interroger<ITranslateurCardinal>(Convertisseur(ANom)))
        t->AjouterTranslation(AAncienneValeur, ANouvelleValeur);
}

uint32_t TDictionnaireConvertisseurs::Translater(const QString& ANom, uint32_t AAncienneValeur)
{
    RefPtr<ITranslateurCardinal> t = Interroger<ITranslateurCardinal>(Convertisseur(ANom));
    return t ? t->Translater(AAncienneValeur) : 0;
}

void TDictionnaireConvertisseurs::Supprimer(const QString& ANom)
{
    auto it = FDictionnaire.find(ANom);
    if (it == FDictionnaire.end()) return;
    // The copy's reference keeps the object alive across the erase, for the query and the release
    // below.
    TEntree e = *it;
    FDictionnaire.erase(it);
    FListeConvertisseursPostLecture.removeAll(ANom);
    // The post-table lists must not call a converter that is gone.
    RefPtr<IConvertisseurPostTable> c = Interroger<IConvertisseurPostTable>(e.Objet);
    if (c) {
        for (auto& liste : FConvertisseursPostTable) std::erase(liste, c);
        c = nullptr;
    }
    Liberer(e);
}

RefPtr<IErreur> TDictionnaireConvertisseurs::TraiterPostLecture()
{
    RefPtr<IErreur> r;
    // Walks a copy of the names, as a running converter may change the list: one removed meanwhile
    // fails the lookup and is skipped, one added waits for the next call.
    for (const QString& nom : QStringList(FListeConvertisseursPostLecture)) {
        const auto it = FDictionnaire.constFind(nom);
        if (it == FDictionnaire.constEnd()) continue;
        RefPtr<IConvertisseurPostLecture> c = Interroger<IConvertisseurPostLecture>(it->Objet);
        if (!c) continue;
        RefPtr<IErreur> e;
        try {
            e = c->TraiterPostLecture();
        } catch (const std::exception& E) {
            e = RefPtr<IErreur>(NewObject<TErreur>(TexteException(E)));
        }
        AjouterErreurFille(e.Get(), r, LoadResString(SParentPostLecture));
    }
    return r;
}

// Matches the exact class, not its ancestors. Exceptions are not caught here: one leaves the
// method and the remaining converters do not run.
RefPtr<IResultat> TDictionnaireConvertisseurs::TraiterPostTable(TClass AXiClass)
{
    RefPtr<IErreur> r;
    const auto it = FConvertisseursPostTable.constFind(AXiClass);
    if (it == FConvertisseursPostTable.constEnd()) return {};
    const std::vector<RefPtr<IConvertisseurPostTable>> liste = *it;
    for (const RefPtr<IConvertisseurPostTable>& c : liste) {
        RefPtr<IResultat> res = c->TraiterPostTable(AXiClass);
        AjouterResultatFille(res.Get(), r, LoadResString(SParentPostTable));
    }
    return RefPtr<IResultat>(r.Get());
}
