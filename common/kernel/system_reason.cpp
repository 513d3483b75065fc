/*
 * Turns an errno value into one line of text for a message: a table supplies the Russian wording,
 * the C library the bracketed original. A code the table lacks still gets a message, one that
 * carries its number.
 */
#include "common/kernel/system_reason.h"

#include <cerrno>
#include <cstring>

namespace kernel {

namespace {

const char* russianReason(int error)
{
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "диск открыт только для чтения";
    case EISDIR: return "это папка, а не файл";
    case ENOTDIR: return "часть пути не является папкой";
    case ENOSPC: return "на диске нет места";
    case EFBIG: return "файл слишком велик";
    case EIO: return "ошибка ввода-вывода";
    case EEXIST: return "файл уже существует";
    case EBUSY:
    case ETXTBSY: return "файл занят другой программой";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "не хватает памяти";
    case EINVAL: return "недопустимое имя или параметр";
#ifdef EDQUOT
    // Not every platform defines this code, hence the guard.
    case EDQUOT: return "превышена квота диска";
#endif
    // Null sends systemReason to its numbered fallback, so a code left out here loses only its
    // wording.
    default: return nullptr;
    }
}

} // namespace

std::string systemReason(int error)
{
    const char* system = std::strerror(error);
    if (const char* russian = russianReason(error))
        return std::string(russian) + " (" + system + ")";
    return "ошибка системы " + std::to_string(error) + " (" + system + ")";
}

} // namespace kernel
