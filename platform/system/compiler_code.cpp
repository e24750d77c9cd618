// The code pages of the driver's shader compiler, given back once the start is over.
#include "platform/system/compiler_code.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

// True when the object's code is written to as it is loaded (text relocations): its code
// pages are then private copies, which a release would undo.
bool codeIsRelocated(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC) continue;
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL) return true;
            if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0) return true;
        }
    }
    return false;
}

int releaseIfCompiler(dl_phdr_info* info, std::size_t, void* pageSize) {
    if (info->dlpi_name == nullptr || std::strstr(info->dlpi_name, "libLLVM") == nullptr) return 0;
    if (codeIsRelocated(*info)) return 0;
    const std::uintptr_t page = *static_cast<const std::uintptr_t*>(pageSize);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        // Code only: a segment that is executable and never written.
        if (header.p_type != PT_LOAD || (header.p_flags & PF_X) == 0 || (header.p_flags & PF_W) != 0) continue;
        const std::uintptr_t begin = (info->dlpi_addr + header.p_vaddr) & ~(page - 1);
        const std::uintptr_t end = (info->dlpi_addr + header.p_vaddr + header.p_filesz + page - 1) & ~(page - 1);
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
    return 0;
}

}  // namespace

// Mesa's software renderer, and several GPU drivers, load LLVM (about 100 MB of code) as
// they open. Its static constructors run all over that code, and the kernel maps each page
// they touch with its neighbours from the file cache: some 45 MB of the program's resident
// memory, which no frame runs again. Once the first frame is shown, the program tells the
// kernel it does not need those pages. They stay in the file cache, shared and unchanged,
// and a later compile (a state of the renderer not met before) maps the pages it runs again
// at a minor fault each. Only the pages of code are released: the library's data, which the
// dynamic linker wrote as it loaded it, is left alone, and so is a library whose code it
// wrote (text relocations).
void releaseCompilerCode() {
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    std::uintptr_t page = static_cast<std::uintptr_t>(pageSize);
    dl_iterate_phdr(releaseIfCompiler, &page);
}
