#pragma once
// A printers' list of the test's choosing in place of the system's, for the lifetime of the
// object; the devices are PDF printers of the resolution asked for.
#include "printing/Imprimante.h"

#include <QPrinter>
#include <memory>

class TSourceImprimantesEssai : public ISourceImprimantes
{
public:
    QStringList NomsListe;
    QString     Defaut;
    int32_t     Resolution = 600;
    bool        Refuser = false;   // the devices cannot be opened
    int32_t     Ouvertures = 0;
    QList<QPageSize> Formats;
    // Where each device writes its PDF (empty: the device's default).
    QString     FichierSortie;

    QStringList Noms() override { return NomsListe; }
    QString NomParDefaut() override { return Defaut; }
    std::unique_ptr<QPrinter> CreerPeripherique(const QString& ANom) override
    {
        ++Ouvertures;
        if (Refuser || !NomsListe.contains(ANom)) return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setResolution(Resolution);
        p->setDocName(ANom);
        if (!FichierSortie.isEmpty()) p->setOutputFileName(FichierSortie);
        return p;
    }
    QList<QPageSize> FormatsPapier(const QString&) override { return Formats; }
};

class TImprimantesEssai
{
public:
    TImprimantesEssai(QStringList ANoms, QString ADefaut)
    {
        auto s = std::make_unique<TSourceImprimantesEssai>();
        s->NomsListe = std::move(ANoms);
        s->Defaut = std::move(ADefaut);
        FSource = s.get();
        FAncienne = Printer().DefinirSource(std::move(s));
    }
    ~TImprimantesEssai() { Printer().DefinirSource(std::move(FAncienne)); }
    TImprimantesEssai(const TImprimantesEssai&) = delete;
    TImprimantesEssai& operator=(const TImprimantesEssai&) = delete;

    TSourceImprimantesEssai& Source() { return *FSource; }

private:
    TSourceImprimantesEssai* FSource;
    std::unique_ptr<ISourceImprimantes> FAncienne;
};
