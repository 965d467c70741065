# Notes of the text-mode sheet.
