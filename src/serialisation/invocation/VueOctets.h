#pragma once
// Large byte arrays of a message taken as views of the message's block rather than copied: an
// archive of a few hundred MB is otherwise copied once per step between the channel and its
// caller, each copy a fresh block the system must map page by page.
#include <QByteArray>

// The bytes ADebut to ADebut + ALongueur of ABloc sharing its block (the block then lives as long
// as the view; a change to either takes its own copy first), or a copy when ABloc does not own
// its bytes.
inline QByteArray VueOctets(const QByteArray& ABloc, qsizetype ADebut, qsizetype ALongueur)
{
    if (ALongueur <= 0) return {};
    QByteArray::DataPointer vue = const_cast<QByteArray&>(ABloc).data_ptr();   // one more reference
    if (!vue.d_ptr()) return QByteArray(ABloc.constData() + ADebut, ALongueur);
    vue.setBegin(vue.data() + ADebut);
    vue.size = ALongueur;
    return QByteArray(std::move(vue));
}

// While it lives, the bytes of ASource read where they lie (through a stream that does not own
// them) are known on this thread as ASource's: a large array among them can be a view of it.
class TSourceOctetsLus
{
public:
    explicit TSourceOctetsLus(const QByteArray* ASource) : FSource(ASource), FPrecedente(FCourante) { FCourante = this; }
    ~TSourceOctetsLus() { FCourante = FPrecedente; }
    TSourceOctetsLus(const TSourceOctetsLus&) = delete;
    TSourceOctetsLus& operator=(const TSourceOctetsLus&) = delete;

    // The array whose bytes start at ADebut, in force on this thread, or nil.
    static const QByteArray* Pour(const char* ADebut)
    {
        for (const TSourceOctetsLus* s = FCourante; s; s = s->FPrecedente)
            if (s->FSource && s->FSource->constData() == ADebut) return s->FSource;
        return nullptr;
    }

private:
    const QByteArray* FSource;
    const TSourceOctetsLus* FPrecedente;
    static inline thread_local const TSourceOctetsLus* FCourante = nullptr;
};
