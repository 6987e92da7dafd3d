#include "core/text/TextStreamReader.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include "core/text/FichierTexte.h"

TTextStreamReader::TTextStreamReader(TStream* AStream, TEncoding* AEncodingSiPasBOM)
    : FStream(AStream), FDefaultEncoding(AEncodingSiPasBOM ? AEncodingSiPasBOM : TEncoding::ANSI())
{
    Rembobiner();
}

void TTextStreamReader::Charger()
{
    if (FStrs) return;
    auto lignes = std::make_unique<TLignes>();
    LireContenu(*FStream, lignes->Texte, FDefaultEncoding);
    const QString& contenu = lignes->Texte;
    const char16_t* p = reinterpret_cast<const char16_t*>(contenu.utf16());
    const qsizetype n = contenu.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c != u'\r' && c != u'\n') continue;
        lignes->Bornes.emplace_back(debut, i - debut);
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
        debut = i + 1;
    }
    if (debut < n) lignes->Bornes.emplace_back(debut, n - debut);
    FStrs = std::move(lignes);
}

QString TTextStreamReader::ReadLine()
{
    Charger();
    if (FCurseur >= FStrs->size()) return {};
    return FStrs->at(FCurseur++);
}

bool TTextStreamReader::Eof() const
{
    return FStrs && FCurseur >= FStrs->size();
}

QString TTextStreamReader::LireLigne(int32_t ANumero)
{
    Charger();
    if (ANumero < 0 || ANumero >= FStrs->size()) return {};
    return FStrs->at(ANumero);
}

int32_t TTextStreamReader::GetNbLignes()
{
    Charger();
    return int32_t(FStrs->size());
}

void TTextStreamReader::RevenirAuDebut()
{
    Charger();
    FCurseur = 0;
}

void TTextStreamReader::Rembobiner()
{
    FStream->SetPosition(0);
    FStrs.reset();
    FCurseur = 0;
}
