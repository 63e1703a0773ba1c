#pragma once

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <QTimer>

#include "platform/SaveFile.h"

namespace vrx::test {

// A disk another program keeps busy, for the save files' system calls:
// each call answers once the screen was served three more times (whoever
// serves it counts `turnosDaTela`), or else after five seconds, a wait
// counted in `esperasSemTela`; then with `falhaDoDisco` when it is set.
inline std::atomic<int> turnosDaTela{0};
inline std::atomic<int> esperasSemTela{0};
inline std::atomic<int> falhaDoDisco{0};

// True when the disk refuses the call (errno set).
inline bool discoOcupado() {
    const int desde = turnosDaTela;
    for (int espera = 0; turnosDaTela < desde + 3; ++espera) {
        if (espera == 500) {
            ++esperasSemTela;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    errno = falhaDoDisco;
    return falhaDoDisco != 0;
}

inline ssize_t escritaOcupada(int fd, const void* dados, size_t tamanho) {
    return discoOcupado() ? -1 : ::write(fd, dados, tamanho);
}

inline int descargaOcupada(int fd) { return discoOcupado() ? -1 : ::fsync(fd); }

inline int remocaoOcupada(const char* caminho) { return discoOcupado() ? -1 : ::unlink(caminho); }

// The screen served as the event loop turns, counted in `turnosDaTela`,
// while it lives; the waits without it start over from zero.
class TelaAtendida {
public:
    TelaAtendida() {
        QObject::connect(&timer_, &QTimer::timeout, [] { ++turnosDaTela; });
        timer_.start(0);
        esperasSemTela = 0;
    }

private:
    QTimer timer_;
};

// The busy disk in the place of the chosen system calls of every save file
// while it lives: the system's own, and a disk that takes every call, are
// back when it goes, an assertion that ends the test early included.
class DiscoOcupadoNasChamadas {
public:
    struct Chamadas {
        bool escrita = false;
        bool descarga = false;
        bool remocao = false;
    };
    explicit DiscoOcupadoNasChamadas(Chamadas chamadas) {
        setSaveFileWrite(chamadas.escrita ? escritaOcupada : nullptr);
        setSaveFileSync(chamadas.descarga ? descargaOcupada : nullptr);
        setFileRemove(chamadas.remocao ? remocaoOcupada : nullptr);
    }
    ~DiscoOcupadoNasChamadas() {
        setSaveFileWrite(nullptr);
        setSaveFileSync(nullptr);
        setFileRemove(nullptr);
        falhaDoDisco = 0;
    }
    DiscoOcupadoNasChamadas(const DiscoOcupadoNasChamadas&) = delete;
    DiscoOcupadoNasChamadas& operator=(const DiscoOcupadoNasChamadas&) = delete;
};

}  // namespace vrx::test
