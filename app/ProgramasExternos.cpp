#include "app/ProgramasExternos.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <exception>

#include "common/Configuracao.h"
#include "common/ExecutaPrograma.h"
#include "common/InstallationSettings.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const QString kFerramentaDuplicados = "Tolvanix.exe";

const QString kArquivoCaminhoColetor = "VRXQZ2017.INI";
const QString kSecaoColetor = "PATH";
const QString kChaveColetor = "FILETESTE2015";
const QString kColetorPadrao = "C:\\ValidadorKestro2017\\ValidadorKestro.bat";

QString aspas(const QString& texto) { return '"' + texto + '"'; }

// Without an address the message leaves that line out: an empty one would
// send users looking for nothing.
QString ferramentaAusente(const QString& enderecoDownload, const QString& pasta) {
    const QString download = enderecoDownload.trimmed().isEmpty()
                                 ? QString()
                                 : "Faça um Donwload do Arquivo em: " + aspas(enderecoDownload) + "!\r\r";
    return "O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
           "Arquivo: " +
           aspas(kFerramentaDuplicados) + "\r\r" + download + "Salve em: " + pasta;
}

const QString kProblemaDuplicados =
    "Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
    "               Favor Verificar !!!               ";

QString coletorAusente(const QString& caminho) {
    return "O arquivo " + caminho +
           " não foi encontrado! Verifique se o Coletor Kestro foi instalado corretamente ou se o caminho do "
           "arquivo esta definido corretamente!";
}

bool existe(const QString& caminho) { return QFileInfo(localPath(caminho)).isFile(); }

}  // namespace

void AcertaCadastrosDuplicados() {
    try {
        const QString pasta = executableFolder() + "/";
        const QString ferramenta = fileInFolder(pasta, kFerramentaDuplicados);
        if (!QFileInfo(ferramenta).isFile()) {
            messages().information(ferramentaAusente(InstallationSettings::load().enderecoDownload(), pasta));
            return;
        }
        // A tool that does not start is a problem, not a silent success.
        if (ExecutaPrograma(ferramenta)) return;
    } catch (const std::exception&) {}
    messages().information(kProblemaDuplicados);
}

QString CaminhoColetorKestro() {
    const IniFile caminhos(fileInFolder(executableFolder(), kArquivoCaminhoColetor));
    const QString configurado = caminhos.readString(kSecaoColetor, kChaveColetor);
    return existe(configurado) ? configurado : kColetorPadrao;
}

void AbreColetorKestro() {
    const QString coletor = CaminhoColetorKestro();
    if (existe(coletor))
        Abre_Arq(localPath(coletor));
    else
        messages().show({"ATENÇÃO", coletorAusente(coletor), MessageIcon::Information});
}

bool Abre_Arq(const QString& Arquivo) {
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(QFileInfo(Arquivo).absolutePath());
    const bool aberto = QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(Arquivo).absoluteFilePath()));
    QDir::setCurrent(anterior);
    return aberto;
}

}  // namespace vrx
