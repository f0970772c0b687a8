// A folder shown again at another place, as a FAT stick shows its times: every time is
// rounded down to an even second. What a program writes there goes to the folder; only the
// times it is told differ. Usage: puckbook_coarsefs <folder> <mount point> [FUSE options].
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Set in main before mounting. Every handler resolves its path against it with the *at calls, so
// no lookup goes back through the mount.
static int backing = -1; // the folder shown, opened once

// A path of the mounted volume as a path under the folder shown.
static const char* rel(const char* path) {
    // FUSE paths start with "/", so dropping that makes them relative to backing. For example,
    // "/team/admin.dah" becomes "team/admin.dah", and the root "/" becomes ".".
    return path[1] ? path + 1 : ".";
}

static void coarse(struct timespec* t) {
    // For example, 1001 s becomes 1000 s and 1000 s stays 1000 s; the nanoseconds are dropped as
    // well.
    t->tv_sec -= t->tv_sec % 2;
    t->tv_nsec = 0;
}

static int fail(int r) {
    // Turns a -1 result into the negative errno that FUSE expects. A non-negative result, such as
    // a byte count, passes through unchanged.
    return r < 0 ? -errno : r;
}

static int cf_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    // With an open handle, it stats the descriptor so that an unlinked open file still answers.
    // Otherwise it stats the path without following a symlink, so a link reports itself.
    const int r = fi ? fstat((int)fi->fh, st) : fstatat(backing, rel(path), st, AT_SYMLINK_NOFOLLOW);
    if (r < 0) return -errno;
    // All three times are coarsened, so any comparison of them sees the same even seconds.
    coarse(&st->st_atim);
    coarse(&st->st_mtim);
    coarse(&st->st_ctim);
    return 0;
}

static int cf_readlink(const char* path, char* buf, size_t size) {
    // readlinkat adds no terminator, so one byte is held back for the NUL that FUSE needs.
    const ssize_t n = readlinkat(backing, rel(path), buf, size - 1);
    if (n < 0) return -errno;
    buf[n] = 0;
    return 0;
}

static int cf_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset,
                      struct fuse_file_info* fi, enum fuse_readdir_flags flags) {
    (void)offset, (void)fi, (void)flags;
    const int fd = openat(backing, rel(path), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return -errno;
    DIR* dir = fdopendir(fd);
    if (!dir) return close(fd), -errno;
    for (struct dirent* e; (e = readdir(dir));) {
        // Only the inode and type go out, with DTTOIF turning the dirent type into mode bits. Full
        // attributes, coarse times included, come from cf_getattr.
        struct stat st = {.st_ino = e->d_ino, .st_mode = (mode_t)DTTOIF(e->d_type)};
        // A nonzero return means FUSE's buffer is full. Offset is ignored, so every entry is given
        // in one call.
        if (fill(buf, e->d_name, &st, 0, 0)) break;
    }
    closedir(dir);
    return 0;
}

static int cf_mknod(const char* path, mode_t mode, dev_t dev) {
    return fail(mknodat(backing, rel(path), mode, dev));
}
static int cf_mkdir(const char* path, mode_t mode) {
    return fail(mkdirat(backing, rel(path), mode));
}
static int cf_unlink(const char* path) {
    return fail(unlinkat(backing, rel(path), 0));
}
static int cf_rmdir(const char* path) {
    return fail(unlinkat(backing, rel(path), AT_REMOVEDIR));
}
static int cf_symlink(const char* to, const char* path) {
    return fail(symlinkat(to, backing, rel(path)));
}
static int cf_rename(const char* from, const char* to, unsigned int flags) {
    return fail(renameat2(backing, rel(from), backing, rel(to), flags));
}
static int cf_link(const char* from, const char* to) {
    return fail(linkat(backing, rel(from), backing, rel(to), 0));
}
static int cf_chmod(const char* path, mode_t mode, struct fuse_file_info* fi) {
    return fail(fi ? fchmod((int)fi->fh, mode) : fchmodat(backing, rel(path), mode, 0));
}
static int cf_chown(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
    return fail(fi ? fchown((int)fi->fh, uid, gid)
                   : fchownat(backing, rel(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}
static int cf_truncate(const char* path, off_t size, struct fuse_file_info* fi) {
    // An open file is truncated through its own descriptor; otherwise a descriptor is opened just
    // for this call and closed after.
    if (fi) return fail(ftruncate((int)fi->fh, size));
    const int fd = openat(backing, rel(path), O_WRONLY);
    if (fd < 0) return -errno;
    const int r = fail(ftruncate(fd, size));
    close(fd);
    return r;
}
static int cf_utimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
    // Times are stored as given; they are only rounded when cf_getattr reads them back.
    return fail(fi ? futimens((int)fi->fh, tv) : utimensat(backing, rel(path), tv, AT_SYMLINK_NOFOLLOW));
}
static int cf_open(const char* path, struct fuse_file_info* fi) {
    const int fd = openat(backing, rel(path), fi->flags & ~O_NOFOLLOW);
    if (fd < 0) return -errno;
    // The descriptor lives in fh until cf_release, and read, write, fsync and chmod use it.
    fi->fh = (uint64_t)fd;
    return 0;
}
static int cf_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
    // The mode matters only for the O_CREAT that a create carries in its flags.
    const int fd = openat(backing, rel(path), fi->flags, mode);
    if (fd < 0) return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}
static int cf_read(const char* path, char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
    (void)path;
    // Returns the byte count, or -errno when pread fails.
    return fail((int)pread((int)fi->fh, buf, size, offset));
}
static int cf_write(const char* path, const char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
    (void)path;
    return fail((int)pwrite((int)fi->fh, buf, size, offset));
}
static int cf_statfs(const char* path, struct statvfs* st) {
    (void)path;
    return fail(fstatvfs(backing, st));
}
static int cf_release(const char* path, struct fuse_file_info* fi) {
    (void)path;
    close((int)fi->fh);
    return 0;
}
static int cf_fsync(const char* path, int datasync, struct fuse_file_info* fi) {
    (void)path;
    return fail(datasync ? fdatasync((int)fi->fh) : fsync((int)fi->fh));
}

// use_ino makes FUSE report the inode numbers from fstatat and readdir instead of numbers of its
// own.
static void* cf_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    // Every status asked of the folder, as a stick answers it: nothing kept in the kernel.
    cfg->use_ino = 1;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    return NULL;
}

static const struct fuse_operations operations = {
    .init = cf_init,
    .getattr = cf_getattr,
    .readlink = cf_readlink,
    .readdir = cf_readdir,
    .mknod = cf_mknod,
    .mkdir = cf_mkdir,
    .unlink = cf_unlink,
    .rmdir = cf_rmdir,
    .symlink = cf_symlink,
    .rename = cf_rename,
    .link = cf_link,
    .chmod = cf_chmod,
    .chown = cf_chown,
    .truncate = cf_truncate,
    .utimens = cf_utimens,
    .open = cf_open,
    .create = cf_create,
    .read = cf_read,
    .write = cf_write,
    .statfs = cf_statfs,
    .release = cf_release,
    .fsync = cf_fsync,
};

int main(int argc, char* argv[]) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s <folder> <mount point> [FUSE options]\n", argv[0]);
        return 2;
    }
    // Bad usage exits with 2 and an unopenable folder with 1.
    backing = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (backing < 0) {
        perror(argv[1]);
        return 1;
    }
    // The folder's path is taken; FUSE gets the rest, the mount point first.
    argv[1] = argv[0];
    // Shifted by one, argv still has the program name first. For example, "prog src mnt -f" with
    // argc 4 reaches fuse_main as "prog mnt -f" with argc 3.
    return fuse_main(argc - 1, argv + 1, &operations, NULL);
}
