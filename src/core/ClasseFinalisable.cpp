#include "core/ClasseFinalisable.h"
#include "core/Diagnostic.h"
#include "core/Exception.h"

namespace {

TypeClassesFinalisables GPrecoce;
TypeClassesFinalisables GTardive;

// The calling thread's list runs when the thread ends (the main thread's at process exit,
// before the static objects go), and is never touched after that.
struct ListeThread
{
    TypeClassesFinalisables Classes;
    ~ListeThread();
};
thread_local ListeThread GThread;
thread_local bool GThreadTermine = false;   // trivially destructible: still readable afterwards

ListeThread::~ListeThread()
{
    TClasseFinalisable::FinaliserListe(Classes);
    GThreadTermine = true;
}

// Nil once the thread's list has run at the thread's end.
TypeClassesFinalisables* ListeDuThread()
{
    return GThreadTermine ? nullptr : &GThread.Classes;
}

TypeClassesFinalisables* Liste(TypeGenreClasseFinalisable AGenre)
{
    switch (AGenre) {
    case TypeGenreClasseFinalisable::cfFinalisationPrecoce: return &GPrecoce;
    case TypeGenreClasseFinalisable::cfFinalisationTardive: return &GTardive;
    case TypeGenreClasseFinalisable::cfFinalisationThread: break;
    }
    return ListeDuThread();
}

void FinaliserListeDuThread()
{
    if (TypeClassesFinalisables* l = ListeDuThread()) TClasseFinalisable::FinaliserListe(*l);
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
    // a thread whose list has run has nothing left to run it
    if (TypeClassesFinalisables* l = Liste(AGenre)) l->push_back(AClasse);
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
        FinaliserListeDuThread();
        break;
    case TypeGenreClasseFinalisable::cfFinalisationTardive:
        FinaliserListe(GPrecoce);
        FinaliserListeDuThread();
        FinaliserListe(GTardive);
        break;
    case TypeGenreClasseFinalisable::cfFinalisationThread:
        FinaliserListeDuThread();
        break;
    }
}

void TClasseFinalisable::ViderListes()
{
    GPrecoce.clear();
    GTardive.clear();
    if (TypeClassesFinalisables* l = ListeDuThread()) l->clear();
}

int TClasseFinalisable::NbEnregistrees(TypeGenreClasseFinalisable AGenre)
{
    const TypeClassesFinalisables* l = Liste(AGenre);
    return l ? int(l->size()) : 0;
}
