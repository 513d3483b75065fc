#!/usr/bin/env python3
"""The user guide as one HTML page for Windows, where a Markdown file opens in no
reader: guide_html.py guide.md guide.html. Images stay beside it in images/."""
import sys

import markdown

source, target = sys.argv[1], sys.argv[2]
with open(source, encoding="utf-8") as f:
    text = f.read()
body = markdown.markdown(text, extensions=["tables", "fenced_code", "sane_lists"])
title = next((line.lstrip("# ").strip() for line in text.splitlines() if line.startswith("# ")), "Руководство")
page = f"""<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em; line-height: 1.5; }}
img {{ max-width: 100%; }}
table {{ border-collapse: collapse; }}
td, th {{ border: 1px solid #999; padding: 0.2em 0.5em; }}
code {{ background: #f2f2f2; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""
with open(target, "w", encoding="utf-8", newline="\r\n") as f:
    f.write(page)
