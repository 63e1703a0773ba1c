#pragma once

#include <QStringList>
#include <memory>

#include "common/GlobalInstance.h"

class QApplication;

namespace vrx {

class TFrmPrincipalQZ2017;
class TDMImg;
class TdmXML;
class Tdm;
class TudmGeral;

// One long-lived object of the program, registered as its global instance
// while it lives.
template <class T>
class Registrado {
public:
    Registrado() = default;
    Registrado(const Registrado&) = delete;
    Registrado& operator=(const Registrado&) = delete;
    ~Registrado() {
        if (objeto_) GlobalInstance<T>::set(anterior_);
    }

    template <class... Args>
    T& cria(Args&&... args) {
        anterior_ = GlobalInstance<T>::find();
        objeto_ = std::make_unique<T>(std::forward<Args>(args)...);
        GlobalInstance<T>::set(objeto_.get());
        return *objeto_;
    }
    T* get() const { return objeto_.get(); }

private:
    std::unique_ptr<T> objeto_;
    T* anterior_ = nullptr;
};

// The program begin. The launch marker comes first: without it the user
// is told that only the main module starts this program, the end is
// requested and nothing else is created, so no database is touched.
// Otherwise the five long-lived objects are created in order, each
// registered as its global instance, and live until this object goes.
class ProgramBegin {
public:
    // `arguments` as the application gives them, the program itself first.
    explicit ProgramBegin(const QStringList& arguments);
    ~ProgramBegin();
    ProgramBegin(const ProgramBegin&) = delete;
    ProgramBegin& operator=(const ProgramBegin&) = delete;

    // False when the run ends before the message loop: no launch marker,
    // or a start-up check (a missing database) requested the end.
    bool prossegue() const;
    // nullptr when the launch marker was missing.
    TFrmPrincipalQZ2017* janela() const { return FrmPrincipalQZ2017_.get(); }

    // Shows the main window maximised and runs the message loop; the exit
    // code (1 when the run ended at start-up).
    int executa(QApplication& app);

private:
    // In order of creation; freed in the reverse order.
    Registrado<Tdm> dm_;
    Registrado<TdmXML> dmXML_;
    Registrado<TudmGeral> udmGeral_;
    Registrado<TFrmPrincipalQZ2017> FrmPrincipalQZ2017_;
    Registrado<TDMImg> DMImg_;
};

}  // namespace vrx
