#pragma once
// The one-shot mode that closes the other running copies of this executable (installers run it
// before replacing the files), or only counts them. Its answer is the process's exit code; the
// system keeps the low 8 bits, so -500, -501 and -502 reach it as 12, 11 and 10.
#include "application/ApplicationVelloria.h"
#include <QString>
#include <cstdint>
#include <functional>

struct TypeOptionsFermetureSoeurs
{
    // How long each copy has to obey the stop request before it is ended.
    int32_t DelaiMs = 10000;
    // Ends a copy that did not obey, through its process descriptor; false when refused.
    std::function<bool(int)> Tuer;
};

struct TypeResultatFermetureSoeurs
{
    int32_t Trouvees = 0;
    // Copies still running after the kill (or that could not be signalled).
    int32_t EnCours = 0;
};

// The copies of AChemin run by this user; unless AChercherSeulement, each is sent the stop
// request, given ADelaiMs to end, then killed.
TypeResultatFermetureSoeurs FermerApplicationsSoeurs(const QString& AChemin, bool AChercherSeulement,
                                                     const TypeOptionsFermetureSoeurs& AOptions = {});

class TApplicationFermetureApplicationSoeurs : public TApplicationVelloria
{
    VW_CLASS(TApplicationFermetureApplicationSoeurs, TApplicationVelloria)
public:
    static inline const QString ParametreMode = QStringLiteral("FERMETUREAPPSOEURS");
    static inline const QString CommutateurRechercherUniquement = QStringLiteral("RechercherUniquement");

    // Exit codes.
    static constexpr int32_t CodeCopiesTrouvees = 2;
    static constexpr int32_t CodeTermine = 1;
    // A copy is still running: an installer must not go on over it.
    static constexpr int32_t CodeCopieEnCours = 3;
    static constexpr int32_t CodeErreurInitialisation = -500;
    static constexpr int32_t CodeErreurExecution = -501;
    static constexpr int32_t CodeErreurFinalisation = -502;

    TApplicationFermetureApplicationSoeurs();

    // Runs the mode and answers its exit code.
    static int Lancer();

    int32_t CodeSortie() const { return FCodeSortie; }
    // Before Execute; the running executable by default.
    void SetCheminCompletApplication(const QString& AChemin) { FCheminCompletApplication = AChemin; }
    void SetOptions(TypeOptionsFermetureSoeurs AOptions) { FOptions = std::move(AOptions); }

protected:
    void Initialiser() override;
    void Executer() override;
    void SurErreurInitialisation(const QString&, const QString&) override { FCodeSortie = CodeErreurInitialisation; }
    void SurErreurExecution(const QString&, const QString&) override { FCodeSortie = CodeErreurExecution; }
    void SurErreurFinalisation(const QString&, const QString&) override { FCodeSortie = CodeErreurFinalisation; }

private:
    QString FCheminCompletApplication;
    bool FChercherSeulement = false;
    TypeOptionsFermetureSoeurs FOptions;
    int32_t FCodeSortie = CodeTermine;
};
