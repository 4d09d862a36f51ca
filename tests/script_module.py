"""Loads another test script, a file without the .py ending, as a module,
so that its checks and fixtures are used as they are rather than copied."""
import importlib.machinery
import importlib.util
import pathlib
import sys


def load_script(path):
    """The script at PATH as a module, known to later imports by its file's
    name with '-' read as '_' (check-results as check_results)."""
    path = pathlib.Path(path)
    name = path.name.replace("-", "_")
    if name in sys.modules:
        return sys.modules[name]
    loader = importlib.machinery.SourceFileLoader(name, str(path))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(name, loader))
    sys.modules[name] = module
    try:
        loader.exec_module(module)
    except BaseException:
        del sys.modules[name]
        raise
    return module
