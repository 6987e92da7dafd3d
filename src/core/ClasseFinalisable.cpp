#include "core/ClasseFinalisable.h"
#include "core/Diagnostic.h"
#include "core/Exception.h"

namespace {

TypeClassesFinalisables GPrecoce;
TypeClassesFinalisables GTardive;
thread_local TypeClassesFinalisables GThread;

TypeClassesFinalisables& Liste(TypeGenreClasseFinalisable AGenre)
{
    switch (AGenre) {
    case TypeGenreClasseFinalisable::cfFinalisationPrecoce: return GPrecoce;
    case TypeGenreClasseFinalisable::cfFinalisationTardive: return GTardive;
    case TypeGenreClasseFinalisable::cfFinalisationThread: break;
    }
    return GThread;
}

// The late stage runs when this module's statics go, after the modules that use it.
struct FinalisationDeModule
{
    ~FinalisationDeModule()
    {
        TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationTardive);
        TClasseFinalisable::ViderListes();
    }
} GFinalisationDeModule;

} // namespace

void TClasseFinalisable::Enregistrer(TypeClasseFinalisable AClasse, TypeGenreClasseFinalisable AGenre)
{
    Liste(AGenre).push_back(AClasse);
}

void TClasseFinalisable::FinaliserListe(TypeClassesFinalisables& AListe)
{
    int reenregistrements = 0;
    while (!AListe.empty()) {
        const size_t n = AListe.size() - 1;
        TypeClasseFinalisable c = AListe[n];
        AListe.resize(n);
        try {
            c->Finaliser();
        } catch (const std::exception& e) {
            // one faulty singleton must not stop the others
            SignalerExceptionIgnoree(QStringLiteral("Finalisation de %1").arg(QLatin1String(c->Nom)),
                                     TexteException(e));
        } catch (...) {
            SignalerExceptionIgnoree(QStringLiteral("Finalisation de %1").arg(QLatin1String(c->Nom)),
                                     QStringLiteral("exception inconnue"));
        }
        if (AListe.size() > n && ++reenregistrements > 100) return;
    }
}

void TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable AGenre)
{
    switch (AGenre) {
    case TypeGenreClasseFinalisable::cfFinalisationPrecoce:
        FinaliserListe(GPrecoce);
        FinaliserListe(GThread);
        break;
    case TypeGenreClasseFinalisable::cfFinalisationTardive:
        FinaliserListe(GPrecoce);
        FinaliserListe(GThread);
        FinaliserListe(GTardive);
        break;
    case TypeGenreClasseFinalisable::cfFinalisationThread:
        FinaliserListe(GThread);
        break;
    }
}

void TClasseFinalisable::ViderListes()
{
    GPrecoce.clear();
    GTardive.clear();
    GThread.clear();
}

int TClasseFinalisable::NbEnregistrees(TypeGenreClasseFinalisable AGenre)
{
    return int(Liste(AGenre).size());
}
